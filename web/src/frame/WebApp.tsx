// The root of the interface: the start screen until the backend answers, then the frame with
// the sidebar, the current page, the drop overlay and the toasts.
import { useCallback, useState } from 'react';
import { isDesktop } from '../api';
import { StartScreen } from '../start/StartScreen';
import { ToastStack, useToasts, type PageContext, type Route } from '../ui';
import { PageBoundary } from './PageBoundary';
import { routeKey } from './pageError';
import { PageView } from './PageView';
import { Sidebar } from './Sidebar';
import { useDrops } from './useDrops';
import { useFrameData } from './useFrameData';

export function WebApp() {
  const [ready, setReady] = useState(false);
  const [route, setRoute] = useState<Route>({ name: 'home' });
  const onReady = useCallback(() => setReady(true), []);
  const go = useCallback((next: Route) => setRoute(next), []);
  const { toasts, toast } = useToasts();
  const { jobs, tick, recent, refreshJobs } = useFrameData(ready);
  const { dragging, setDrop } = useDrops(ready);

  if (!ready) return <StartScreen onReady={onReady} />;

  const ctx: PageContext = { go, toast, tick, jobs, refreshJobs };
  return (
    <div className={isDesktop ? 'app native' : 'app'}>
      <Sidebar ctx={ctx} route={route} recent={recent} />
      <main>
        <PageBoundary key={routeKey(route)}>
          <PageView route={route} ctx={ctx} setDrop={setDrop} />
        </PageBoundary>
      </main>
      {dragging && <div className="drop-overlay">Loslassen zum Importieren</div>}
      <ToastStack toasts={toasts} />
    </div>
  );
}
