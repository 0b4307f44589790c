// Probes the backend's health endpoint until it answers with success; 1000 ms after every
// failed probe, without limit.
import { useEffect, useState } from 'react';
import { probeHealth } from '../api';

export const probePauseMs = 1000;

export function useHealthLoop(onReady: () => void): number {
  const [failedProbes, setFailedProbes] = useState(0);

  useEffect(() => {
    let gone = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const probe = async () => {
      const ok = await probeHealth();
      if (gone) return;
      if (ok) {
        onReady();
        return;
      }
      setFailedProbes((n) => n + 1);
      timer = setTimeout(probe, probePauseMs);
    };
    void probe();
    return () => {
      gone = true;
      if (timer !== undefined) clearTimeout(timer);
    };
  }, [onReady]);

  return failedProbes;
}
