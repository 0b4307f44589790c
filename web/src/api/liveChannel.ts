// What the page and the live worker tell each other. The page: `start` with the socket's
// address, and `stop`. The worker: one change signal, or one batch of job progress. Both sides
// read what they receive: anything of another shape is ignored.
import { openLiveSource } from './liveSource';
import { isRecord } from './loose';
import { readLiveEvent } from './records';
import type { ChangeSignal, JobProgress, LiveEvent } from './types';

export type ToWorker = { type: 'start'; url: string } | { type: 'stop' };
export type FromWorker = { type: 'signal'; event: ChangeSignal } | { type: 'progress'; batch: JobProgress[] };

export function readToWorker(value: unknown): ToWorker | null {
  if (!isRecord(value)) return null;
  if (value.type === 'start' && typeof value.url === 'string') return { type: 'start', url: value.url };
  if (value.type === 'stop') return { type: 'stop' };
  return null;
}

// The events a message of the worker carries, in order; none for anything else.
export function readFromWorker(value: unknown): LiveEvent[] {
  if (!isRecord(value)) return [];
  const events = value.type === 'signal' ? [value.event] : value.type === 'progress' && Array.isArray(value.batch) ? value.batch : [];
  return events.map(readLiveEvent).filter((event) => event !== null);
}

// The worker's side of it, given the worker's global scope.
export interface LiveWorkerScope {
  postMessage(message: FromWorker): void;
  addEventListener(type: 'message', listener: (message: MessageEvent) => void): void;
  close(): void;
}

export function serveLiveConnection(scope: LiveWorkerScope) {
  let stop: (() => void) | null = null;
  const post = (message: FromWorker) => scope.postMessage(message);
  const postSignal = (event: ChangeSignal) => {
    try {
      post({ type: 'signal', event });
    } catch {
      // What else a signal carries may be too deep to copy to the page; the signal still counts.
      post({ type: 'signal', event: { message: 'status' } });
    }
  };
  scope.addEventListener('message', (message) => {
    const order = readToWorker(message.data);
    if (order?.type === 'start' && stop === null) {
      stop = openLiveSource(order.url, { signal: postSignal, progress: (batch) => post({ type: 'progress', batch }) });
    } else if (order?.type === 'stop') {
      stop?.();
      scope.close();
    }
  });
}
