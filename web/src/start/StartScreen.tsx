// The first screen: follows the shell's setup and waits until the backend answers.
import { isDesktop } from '../api';
import { backendLogPath, logFolder, setupBarWidth, showLogHint, showServeHint, startView } from './startView';
import { useHealthLoop } from './useHealthLoop';
import { useShellSetup } from './useShellSetup';

const setupText =
  'Fotivela lädt beim ersten Start seine KI-Bausteine (ca. 5–10 Minuten, braucht Internet). Danach startet die App in Sekunden.';

export function StartScreen({ onReady }: { onReady: () => void }) {
  const { status, appData } = useShellSetup();
  const failedProbes = useHealthLoop(onReady);
  const view = startView(status);

  return (
    <div className="splash">
      <div className="splash-box">
        <div className="logo">Fotivela</div>
        {view === 'failure' && (
          <>
            <h2>Einrichtung fehlgeschlagen</h2>
            <p className="error">{status.message}</p>
            <p className="hint">Details: {logFolder(appData)}</p>
          </>
        )}
        {view === 'setup' && (
          <>
            <h2>Einmalige Einrichtung</h2>
            <p>{setupText}</p>
            <div className="bar big">
              <div style={{ width: setupBarWidth(status.progress) }} />
            </div>
            <p className="stage">{status.stage}</p>
            <p className="hint mono">{status.message}</p>
          </>
        )}
        {view === 'waiting' && (
          <>
            <p>Wird gestartet …</p>
            {showServeHint(isDesktop, failedProbes) && (
              <p className="hint">
                Läuft der Server? Im Terminal: <code>fotivela serve</code>
              </p>
            )}
            {showLogHint(isDesktop, failedProbes) && (
              <p className="hint">Dauert ungewöhnlich lange. Protokoll: {backendLogPath(appData)}</p>
            )}
          </>
        )}
      </div>
    </div>
  );
}
