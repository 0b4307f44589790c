// Probes the backend's health endpoint until it answers with success; 1000 ms after every
// failed probe, without limit. A probe that gets no answer within its time limit counts as
// failed, so a backend that accepts the connection but never answers cannot hold the screen.
import { useEffect, useState } from 'react';
import { apiBase } from '../api';

export const probePauseMs = 1000;
export const probeTimeLimitMs = 3000;

async function probeHealth(): Promise<boolean> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), probeTimeLimitMs);
  try {
    const res = await fetch(`${apiBase}/api/health`, { signal: abort.signal });
    return res.status >= 200 && res.status <= 299;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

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
