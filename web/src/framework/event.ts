// Subscriptions to events the shell emits (`plugin:event|listen`, docs/ipc.md).
import { invoke, registerCallback, unregisterCallback } from './core';

// One event as the shell delivers it; its payload is the caller's to check.
export interface ShellEvent {
  event: string;
  payload: unknown;
}

export type UnlistenFn = () => void;

export async function listen(event: string, handler: (e: ShellEvent) => void): Promise<UnlistenFn> {
  const callback = registerCallback((message) => {
    const payload = message !== null && typeof message === 'object' && 'payload' in message ? message.payload : undefined;
    handler({ event, payload });
  });
  let eventId: unknown;
  try {
    eventId = await invoke('plugin:event|listen', { event, handler: callback });
  } catch (err) {
    unregisterCallback(callback);
    throw err;
  }
  let done = false;
  return () => {
    if (done) return;
    done = true;
    unregisterCallback(callback);
    invoke('plugin:event|unlisten', { event, eventId }).catch(() => undefined);
  };
}
