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
    const take = (next: SetupStatus) => {
      if (!gone) setStatus(next);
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
