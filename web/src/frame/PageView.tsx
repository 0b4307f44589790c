import { Suspense, useEffect } from 'react';
import type { PageContext, Route, SetDrop } from '../ui';
import { pageScript } from './pageScript';

// Every page is fetched when first shown, so that the start screen needs less script; the shoot
// page's script is fetched once the frame is shown, so that opening a shoot starts its loads
// at once.
const HomePage = pageScript(() => import('../pages/home/HomePage').then((m) => m.HomePage)).Page;
const shootPage = pageScript(() => import('../pages/shoot/ShootPage').then((m) => m.ShootPage));
const ShootPage = shootPage.Page;
const PeoplePage = pageScript(() => import('../pages/people/PeoplePage').then((m) => m.PeoplePage)).Page;
const SettingsPage = pageScript(() => import('../pages/settings/SettingsPage').then((m) => m.SettingsPage)).Page;

// Exactly one page, chosen by the route; a page exists only while its route is current. A page
// whose script is still on its way shows as an empty page; the page before it is gone at once
// (a boundary of its own per page, so the library does not keep the old one drawn meanwhile).
export function PageView(props: { route: Route; ctx: PageContext; setDrop: SetDrop }) {
  useEffect(() => shootPage.preload(), []);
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
