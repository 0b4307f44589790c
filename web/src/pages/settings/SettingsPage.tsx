// Placeholder of the settings page.
import type { PageContext } from '../../frame';

export function SettingsPage({ ctx }: { ctx: PageContext }) {
  void ctx;
  return (
    <div className="page">
      <h1>Einstellungen</h1>
    </div>
  );
}
