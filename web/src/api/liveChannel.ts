// What the page and the live worker tell each other. The page: `start` with the socket's
// address, and `stop`. The worker: that its socket opened or closed, a number of change signals
// (that they came, nothing of what else they carried), or one batch of job progress. Both sides read what
// they receive: anything of another shape is ignored.
import { changeSignal, openLiveSource } from './liveSource';
import { isRecord } from './loose';
import { isChangeSignal, readLiveEvent } from './records';
import type { JobProgress, LiveEvent } from './types';

export type ToWorker = { type: 'start'; url: string } | { type: 'stop' };
export type FromWorker =
  { type: 'opened' } | { type: 'closed' } | { type: 'signal'; count: number } | { type: 'progress'; batch: JobProgress[] };

export function readToWorker(value: unknown): ToWorker | null {
  if (!isRecord(value)) return null;
  if (value.type === 'start' && typeof value.url === 'string') return { type: 'start', url: value.url };
  if (value.type === 'stop') return { type: 'stop' };
  return null;
}

// A folded count of signals is at most what a flood of a fold's time can bring; anything odd
// counts as one signal.
const maxSignalCount = 100_000;
const signalCount = (value: unknown) =>
  typeof value === 'number' && Number.isInteger(value) && value >= 1 && value <= maxSignalCount ? value : 1;

// The events a message of the worker carries, in order; none for anything else.
export function readFromWorker(value: unknown): LiveEvent[] {
  if (!isRecord(value)) return [];
  if (value.type === 'signal') return Array<LiveEvent>(signalCount(value.count)).fill(changeSignal);
  if (value.type !== 'progress' || !Array.isArray(value.batch)) return [];
  // A batch holds job progress only.
  const events: LiveEvent[] = [];
  for (const item of value.batch) {
    const event = readLiveEvent(item);
    if (event !== null && !isChangeSignal(event)) events.push(event);
  }
  return events;
}

// Whether a message of the worker shows that its connection runs: a report of its socket, or
// what came through it.
export function tellsOfSocket(value: unknown): boolean {
  return isRecord(value) && (value.type === 'opened' || value.type === 'closed' || value.type === 'signal' || value.type === 'progress');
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
  scope.addEventListener('message', (message) => {
    const order = readToWorker(message.data);
    if (order?.type === 'start' && stop === null) {
      stop = openLiveSource(order.url, {
        signal: (count) => post({ type: 'signal', count }),
        progress: (batch) => post({ type: 'progress', batch }),
        opened: () => post({ type: 'opened' }),
        closed: () => post({ type: 'closed' }),
      });
    } else if (order?.type === 'stop') {
      stop?.();
      scope.close();
    }
  });
}
