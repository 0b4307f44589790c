// Placeholder of the people page.
import { useEffect } from 'react';
import type { PageContext, SetDrop } from '../../frame';

export function PeoplePage({ ctx, setDrop }: { ctx: PageContext; setDrop: SetDrop }) {
  void ctx;
  useEffect(() => {
    setDrop(() => undefined);
    return () => setDrop(null);
  }, [setDrop]);
  return (
    <div className="page">
      <h1>Personen</h1>
    </div>
  );
}
