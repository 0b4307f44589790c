// Inside the shell: the setup progress through the "setup" event and one `setup_status` call,
// and the user's application-data folder for the log hints.
import { useEffect, useState } from 'react';
import { isDesktop, loadCore, loadEvent } from '../api/env';
import type { SetupStatus } from '../api';
import { initialStatus, readStatus } from './startView';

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
    const take = (value: unknown) => {
      const next = readStatus(value);
      if (next === null) return;
      if (latest === null) setTimeout(show, 0);
      latest = next;
    };

    loadEvent()
      .then(({ listen }) => listen<unknown>('setup', (e) => take(e.payload)))
      .then(
        (stop) => {
          if (gone) stop();
          else unlisten = stop;
        },
        () => undefined,
      );

    loadCore().then(
      ({ invoke }) => {
        invoke('setup_status').then(
          (answer) => {
            const next = readStatus(answer);
            if (next && next.stage !== '') take(answer);
          },
          () => undefined,
        );
        invoke<unknown>('plugin:path|resolve_directory', { directory: 'appData' }).then(
          (dir) => {
            if (!gone && typeof dir === 'string') setAppData(dir);
          },
          () => undefined,
        );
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
