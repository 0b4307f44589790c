// What the start screen asks: the backend's health, and inside the shell the setup status (the
// "setup" event and the command `setup_status`) and the user's application-data folder.
import { apiBase, loadCore, loadEvent } from './env';
import { flag, number, recordShape, text, type RecordOf } from './shape';

export const probeTimeLimitMs = 3000;

// Made directly, not through the client: only whether the status is a success counts, the body
// is never read. A probe that gets no answer within its time limit counts as failed, so a
// backend that accepts the connection but never answers cannot hold the screen.
export async function probeHealth(): Promise<boolean> {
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

// A status record from the shell; fields of the wrong type read as their initial values.
const setupStatusShape = recordShape({ stage: text(), message: text(), progress: number(0), done: flag, error: flag });

export type SetupStatus = RecordOf<typeof setupStatusShape>;

export const readSetupStatus = (value: unknown): SetupStatus | null => setupStatusShape.read(value);

// Every status the shell sends; resolves to the function that ends the subscription.
export async function listenSetupStatus(handler: (status: SetupStatus) => void): Promise<() => void> {
  const { listen } = await loadEvent();
  return listen('setup', (e) => {
    const status = readSetupStatus(e.payload);
    if (status !== null) handler(status);
  });
}

// The shell's current status, or null before the shell has set one.
export async function fetchSetupStatus(): Promise<SetupStatus | null> {
  const { invoke } = await loadCore();
  const status = readSetupStatus(await invoke('setup_status'));
  return status !== null && status.stage !== '' ? status : null;
}

export async function fetchAppDataFolder(): Promise<string | null> {
  const { invoke } = await loadCore();
  const dir = await invoke('plugin:path|resolve_directory', { directory: 'appData' });
  return typeof dir === 'string' ? dir : null;
}
