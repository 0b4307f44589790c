// Inside the shell: the setup progress through the "setup" event and one `setup_status` call,
// and the user's application-data folder for the log hints.
import { useEffect, useState } from 'react';
import { fetchAppDataFolder, fetchSetupStatus, isDesktop, listenSetupStatus, type SetupStatus } from '../api';
import { initialStatus } from './startView';

export function useShellSetup() {
  const [status, setStatus] = useState<SetupStatus>(initialStatus);
  const [appData, setAppData] = useState<string | null>(null);

  useEffect(() => {
    if (!isDesktop) return;
    let gone = false;
    let unlisten: (() => void) | null = null;
    // Only the latest status is shown: during a flood the shell hands over a thousand statuses
    // in one task, and the screen draws the last of them once instead of queueing an update per
    // status. Statuses still replace each other in the order they arrive.
    let latest: SetupStatus | null = null;
    const show = () => {
      if (!gone && latest !== null) setStatus(latest);
      latest = null;
    };
    const take = (next: SetupStatus) => {
      if (latest === null) setTimeout(show, 0);
      latest = next;
    };

    listenSetupStatus(take).then(
      (stop) => {
        if (gone) stop();
        else unlisten = stop;
      },
      () => undefined,
    );
    fetchSetupStatus().then(
      (next) => next !== null && take(next),
      () => undefined,
    );
    fetchAppDataFolder().then(
      (dir) => {
        if (!gone && dir !== null) setAppData(dir);
      },
      () => undefined,
    );

    return () => {
      gone = true;
      unlisten?.();
    };
  }, []);

  return { status, appData };
}
