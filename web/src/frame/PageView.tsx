import { lazy, Suspense } from 'react';
import type { PageContext, Route, SetDrop } from '../ui';

// Every page is fetched when first shown, so that the start screen needs less script.
const HomePage = lazy(() => import('../pages/home/HomePage').then((m) => ({ default: m.HomePage })));
const ShootPage = lazy(() => import('../pages/shoot/ShootPage').then((m) => ({ default: m.ShootPage })));
const PeoplePage = lazy(() => import('../pages/people/PeoplePage').then((m) => ({ default: m.PeoplePage })));
const SettingsPage = lazy(() => import('../pages/settings/SettingsPage').then((m) => ({ default: m.SettingsPage })));

// Exactly one page, chosen by the route; a page exists only while its route is current. A page
// whose script is still on its way shows as an empty page; the page before it is gone at once
// (a boundary of its own per page, so the library does not keep the old one drawn meanwhile).
export function PageView(props: { route: Route; ctx: PageContext; setDrop: SetDrop }) {
  return (
    <Suspense key={props.route.name} fallback={<div className="page" />}>
      <RoutePage {...props} />
    </Suspense>
  );
}

function RoutePage({ route, ctx, setDrop }: { route: Route; ctx: PageContext; setDrop: SetDrop }) {
  switch (route.name) {
    case 'home':
      return <HomePage ctx={ctx} setDrop={setDrop} />;
    case 'shoot':
      return <ShootPage key={route.id} ctx={ctx} id={route.id} />;
    case 'people':
      return <PeoplePage ctx={ctx} setDrop={setDrop} />;
    case 'settings':
      return <SettingsPage ctx={ctx} />;
  }
}
