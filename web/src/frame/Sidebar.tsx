import type { Shoot } from '../api';
import { Activity } from './Activity';
import type { PageContext, Route } from '../ui';
import { navItems } from './navItems';

interface SidebarProps {
  ctx: PageContext;
  route: Route;
  recent: Shoot[];
}

export function Sidebar({ ctx, route, recent }: SidebarProps) {
  return (
    <aside className="sidebar">
      <div className="drag" data-fotivela-drag-region="" />
      <div className="brand">
        <img src="/mark.svg" alt="" />
        Fotivela
      </div>
      <nav>
        {navItems.map((item) => (
          <button
            key={item.route}
            type="button"
            className={route.name === item.route ? 'active' : undefined}
            onClick={() => ctx.go({ name: item.route })}
          >
            <span className="ico">{item.symbol}</span>
            {item.label}
          </button>
        ))}
      </nav>
      {recent.length > 0 && (
        <>
          <div className="section-title">Letzte Shoots</div>
          <div className="recent">
            {recent.map((shoot) => (
              <button
                key={String(shoot.id)}
                type="button"
                title={shoot.folder}
                className={route.name === 'shoot' && route.id === shoot.id ? 'active' : undefined}
                onClick={() => ctx.go({ name: 'shoot', id: shoot.id })}
              >
                {shoot.name}
              </button>
            ))}
          </div>
        </>
      )}
      <Activity jobs={ctx.jobs} toast={ctx.toast} go={ctx.go} refreshJobs={ctx.refreshJobs} />
    </aside>
  );
}
