// The live connection: change signals and job progress over the backend's WebSocket. The socket
// lives in a dedicated worker (liveWorker.ts), which receives every message and hands the page
// change signals folded (the first at once, those of the next 100 ms as one count at its end,
// each then handed to the handler in one task) and job progress in batches: 250 ms after the
// first progress not yet handed over, the latest progress of each job, all of one batch in one
// task. Where no worker
// can be started, or it does not tell of its socket in time, the same connection runs in the
// page. Reconnects 1500 ms after every close it did not cause itself, without limit.
import { apiBase } from './env';
import { readFromWorker, tellsOfSocket, type ToWorker } from './liveChannel';
import { changeSignal, handshakeBoundMs, openLiveSource } from './liveSource';
import type { LiveEvent } from './types';

export function liveUrl(base: string, origin: string): string {
  return (base || origin).replace(/^http/, 'ws') + '/api/ws';
}

type Hand = (event: LiveEvent) => void;

// The worker's first report comes when its socket opens or closes; it has started its module by
// then, which a loaded machine may take a while for.
export const workerReportBoundMs = handshakeBoundMs + 5000;

function runInPage(url: string, hand: Hand): () => void {
  const signals = (count: number) => {
    for (let i = 0; i < count; i++) hand(changeSignal);
  };
  return openLiveSource(url, { signal: signals, progress: (batch) => batch.forEach(hand) });
}

// Falls back to the page when the worker cannot be created, fails to load, or has not told of an
// open socket or a close within `workerReportBoundMs` (a script that loads but never runs its
// connection: the worker tells of a close at the latest when the handshake's bound ends).
function runInWorker(url: string, hand: Hand, onFailure: () => void): () => void {
  if (typeof Worker === 'undefined') return runInPage(url, hand);
  let worker: Worker;
  try {
    worker = new Worker(new URL('./liveWorker.ts', import.meta.url), { type: 'module' });
  } catch {
    return runInPage(url, hand);
  }
  const send = (order: ToWorker) => worker.postMessage(order);
  const detach = () => {
    clearTimeout(silence);
    worker.onerror = null;
    worker.onmessage = null;
  };
  const fail = () => {
    detach();
    worker.terminate();
    onFailure();
  };
  const silence = setTimeout(fail, workerReportBoundMs);
  worker.onmessage = (message: MessageEvent) => {
    if (tellsOfSocket(message.data)) clearTimeout(silence);
    readFromWorker(message.data).forEach(hand);
  };
  worker.onerror = fail;
  send({ type: 'start', url });
  return () => {
    detach();
    send({ type: 'stop' });
  };
}

export function connectEvents(handler: (event: LiveEvent) => void): () => void {
  const url = liveUrl(apiBase, window.location.origin);
  let stopped = false;
  const hand: Hand = (event) => {
    if (!stopped) handler(event);
  };
  let stop = runInWorker(url, hand, () => {
    if (!stopped) stop = runInPage(url, hand);
  });
  return () => {
    stopped = true;
    stop();
  };
}
