// The route "settings": the backend's settings, diagnostics, the reset and the advanced options.
import type { PageContext } from '../../ui';
import { MoreOptions } from '../../ui';
import { AdvancedOptions } from './AdvancedOptions';
import { DevelopCard } from './DevelopCard';
import { LogPanel } from './LogPanel';
import { ResetCard } from './ResetCard';
import { useSettings } from './useSettings';

export function SettingsPage({ ctx }: { ctx: PageContext }) {
  const { settings, licenses, edit, change, saveCurrent } = useSettings(ctx.toast);
  if (settings === null) return null;
  return (
    <div className="page settings">
      <h1>Einstellungen</h1>
      <DevelopCard settings={settings} change={change} />
      <LogPanel toast={ctx.toast} />
      <ResetCard toast={ctx.toast} refreshJobs={ctx.refreshJobs} />
      <MoreOptions label="Erweitert">
        <AdvancedOptions settings={settings} licenses={licenses} edit={edit} change={change} saveCurrent={saveCurrent} />
      </MoreOptions>
    </div>
  );
}
