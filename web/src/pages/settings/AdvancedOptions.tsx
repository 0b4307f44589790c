// The content of "Erweitert": the less common options and the licences of the AI models.
import { SettingRow, Switch } from './SettingRow';
import { ShirtWordsField } from './ShirtWordsField';
import { faceBackendOptions, licenceMark, rejectOn, rejectValue, section, withSection } from './settingsModel';
import type { ModelLicense, Settings } from './types';
import type { BuildSettings } from './useSettings';

interface Props {
  settings: Settings;
  licenses: ModelLicense[];
  edit: (build: BuildSettings) => void;
  change: (build: BuildSettings) => void;
  saveCurrent: () => void;
}

export function AdvancedOptions({ settings, licenses, edit, change, saveCurrent }: Props) {
  const develop = section(settings, 'develop');
  const keywords = section(settings, 'keywords');
  return (
    <>
      <div className="card">
        <SettingRow label="Lightroom-KI-Masken verwenden" hint="aus: Masken als Pinselstriche aus eigener Erkennung">
          <Switch
            label="Lightroom-KI-Masken verwenden"
            checked={develop.ai_masks === true}
            onChange={(on) => change((s) => withSection(s, 'develop', { ai_masks: on }))}
          />
        </SettingRow>
        <SettingRow label="Aussortierte bekommen 1 Stern">
          <Switch
            label="Aussortierte bekommen 1 Stern"
            checked={rejectOn(section(settings, 'culling'))}
            onChange={(on) => change((s) => withSection(s, 'culling', { reject_rating: rejectValue(on) }))}
          />
        </SettingRow>
        <SettingRow label="Gesichter in Lightroom markieren" hint="schreibt benannte Gesichtsregionen ins XMP">
          <Switch
            label="Gesichter in Lightroom markieren"
            checked={keywords.write_face_regions === true}
            onChange={(on) => change((s) => withSection(s, 'keywords', { write_face_regions: on }))}
          />
        </SettingRow>
        <SettingRow label="Stichwort für Personen">
          <input
            className="narrow"
            aria-label="Stichwort für Personen"
            value={typeof keywords.people_root === 'string' ? keywords.people_root : ''}
            onChange={(e) => {
              const people_root = e.target.value;
              edit((s) => withSection(s, 'keywords', { people_root }));
            }}
            onBlur={saveCurrent}
          />
        </SettingRow>
        <SettingRow label="Sponsoren auf Trikots ignorieren" hint="diese Wörter sind nie ein Spielername (weitere erkennt Fotivela selbst)">
          <ShirtWordsField words={settings.ignored_shirt_words} edit={edit} saveCurrent={saveCurrent} />
        </SettingRow>
        <SettingRow label="Gesichtserkennung" hint="InsightFace ist am genauesten, aber nur privat nutzbar">
          <select
            className="narrow"
            aria-label="Gesichtserkennung"
            value={typeof settings.face_backend === 'string' ? settings.face_backend : ''}
            onChange={(e) => {
              const face_backend = e.target.value;
              change((s) => ({ ...s, face_backend }));
            }}
          >
            {faceBackendOptions.map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </SettingRow>
      </div>
      <h3>Lizenzen der KI-Modelle</h3>
      <table className="list">
        <tbody>
          {licenses.map((row) => (
            <tr key={row.name}>
              <td>{licenceMark(row.commercial_ok)}</td>
              <td>{row.name}</td>
              <td>{row.license}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </>
  );
}
