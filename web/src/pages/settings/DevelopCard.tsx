// The first card: denoising and the automatic development for Lightroom.
import { SegmentedControl } from '../../ui';
import { SettingRow, Switch } from './SettingRow';
import {
  consistencyOn,
  consistencyValue,
  denoiseOptions,
  fadeChoice,
  fadeFields,
  fadeOptions,
  punchOptions,
  section,
  withSection,
} from './settingsModel';
import type { LooseRecord } from '../../api';
import type { Settings } from './types';
import type { BuildSettings } from './useSettings';

export function DevelopCard({ settings, change }: { settings: Settings; change: (build: BuildSettings) => void }) {
  const develop = section(settings, 'develop');
  const setDevelop = (fields: LooseRecord) => change((s) => withSection(s, 'develop', fields));
  const developSwitch = (field: 'auto_straighten' | 'auto_crop' | 'write_masks', label: string) => (
    <Switch label={label} checked={develop[field] === true} onChange={(on) => setDevelop({ [field]: on })} />
  );

  return (
    <div className="card">
      <SettingRow label="Entrauschen" hint="Stärke wird pro Bild aus dem gemessenen Rauschen bestimmt.">
        <SegmentedControl<string>
          value={section(settings, 'denoise').mode}
          options={denoiseOptions}
          onChange={(mode) => change((s) => withSection(s, 'denoise', { mode }))}
        />
      </SettingRow>
      <SettingRow label="Kontrast (Weiss/Schwarz)" hint="wie am Waveform: oben und unten schlägt ein kleiner Teil leicht an">
        <SegmentedControl<number> value={develop.punch} options={punchOptions} onChange={(punch) => setDevelop({ punch })} />
      </SettingRow>
      <SettingRow label="Dunkler Verlauf von unten" hint="dunkler und weicher Rasen/Vordergrund, pro Bild angepasst">
        <SegmentedControl<number> value={fadeChoice(develop)} options={fadeOptions} onChange={(choice) => setDevelop(fadeFields(choice))} />
      </SettingRow>
      <SettingRow label="Schiefe Bilder begradigen">{developSwitch('auto_straighten', 'Schiefe Bilder begradigen')}</SettingRow>
      <SettingRow label="Zuschneiden wie ich" hint="übernimmt deinen typischen Bildausschnitt">
        {developSwitch('auto_crop', 'Zuschneiden wie ich')}
      </SettingRow>
      <SettingRow label="Masken setzen" hint="z. B. Spieler aufhellen, Hintergrund mit Tiefe">
        {developSwitch('write_masks', 'Masken setzen')}
      </SettingRow>
      <SettingRow label="Bilder einer Lichtsituation angleichen">
        <Switch
          label="Bilder einer Lichtsituation angleichen"
          checked={consistencyOn(develop)}
          onChange={(on) => setDevelop({ shoot_consistency: consistencyValue(on) })}
        />
      </SettingRow>
    </div>
  );
}
