// Placeholder of the shoot page.
import type { PageContext } from '../../frame';

export function ShootPage({ ctx, id }: { ctx: PageContext; id: number }) {
  void ctx;
  return (
    <div className="page">
      <h1>Shoot</h1>
      <p className="muted">Shoot {id}</p>
    </div>
  );
}
