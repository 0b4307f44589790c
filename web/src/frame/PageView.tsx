import { HomePage } from '../pages/home/HomePage';
import { PeoplePage } from '../pages/people/PeoplePage';
import { SettingsPage } from '../pages/settings/SettingsPage';
import { ShootPage } from '../pages/shoot/ShootPage';
import type { PageContext, Route, SetDrop } from './context';

// Exactly one page, chosen by the route; a page exists only while its route is current.
export function PageView({ route, ctx, setDrop }: { route: Route; ctx: PageContext; setDrop: SetDrop }) {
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
