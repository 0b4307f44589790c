// Subscriptions to events the shell emits (`plugin:event|listen`, docs/ipc.md).
import { invoke, registerCallback, unregisterCallback } from './core';

export interface ShellEvent<T> {
  event: string;
  id: number;
  payload: T;
}

export type UnlistenFn = () => void;

export async function listen<T>(event: string, handler: (e: ShellEvent<T>) => void): Promise<UnlistenFn> {
  const callback = registerCallback((message) => handler(message as ShellEvent<T>));
  let eventId: number;
  try {
    eventId = await invoke<number>('plugin:event|listen', { event, handler: callback });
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
