// One connection to the backend's WebSocket, wherever it runs (in the live worker, or in the
// page itself where no worker can be started): every message is parsed and read, change
// signals are handed on folded (signalFold.ts) and job progress in batches. Reconnects 1500 ms after every
// close it did not cause itself, without limit; an upgrade that is not answered within
// `handshakeBoundMs` counts as such a close. Uses nothing of the page's window.
import { isRecord } from './loose';
import { createProgressBatcher } from './progressBatch';
import { isChangeSignal, readLiveEvent } from './records';
import { createSignalFolder } from './signalFold';
import type { ChangeSignal, JobProgress, LiveEvent } from './types';

export const reconnectDelayMs = 1500;
export const handshakeBoundMs = 5000;

// All the page reads of a change signal is that it is one: whatever else it carries (it may be
// megabytes) is left behind here.
export const changeSignal: ChangeSignal = Object.freeze({ message: 'status' });

export function readLiveMessage(value: unknown): LiveEvent | null {
  if (isRecord(value) && value.message === 'status') return changeSignal;
  return readLiveEvent(value);
}

export interface LiveSink {
  // `count` change signals came.
  signal(count: number): void;
  progress(batch: JobProgress[]): void;
  // The socket opened, or closed (also when it could not be made or its upgrade went unanswered).
  opened?(): void;
  closed?(): void;
}

export function openLiveSource(url: string, sink: LiveSink): () => void {
  let stopped = false;
  let socket: WebSocket | null = null;
  let retry: ReturnType<typeof setTimeout> | undefined;
  let handshake: ReturnType<typeof setTimeout> | undefined;
  const batcher = createProgressBatcher((batch) => sink.progress(batch));
  const signals = createSignalFolder((count) => sink.signal(count));

  const lost = () => {
    clearTimeout(handshake);
    sink.closed?.();
    if (!stopped) retry = setTimeout(open, reconnectDelayMs);
  };

  function receive(data: unknown) {
    // Binary frames carry no event.
    if (typeof data !== 'string') return;
    let value: unknown;
    try {
      value = JSON.parse(data);
    } catch {
      return;
    }
    const event = readLiveMessage(value);
    if (event === null) return;
    if (isChangeSignal(event)) signals.add();
    else batcher.add(event);
  }

  function open() {
    retry = undefined;
    if (stopped) return;
    let ws: WebSocket;
    try {
      ws = new WebSocket(url);
    } catch {
      lost();
      return;
    }
    socket = ws;
    handshake = setTimeout(() => {
      ws.onopen = null;
      ws.onmessage = null;
      ws.onclose = null;
      ws.close();
      if (socket === ws) socket = null;
      lost();
    }, handshakeBoundMs);
    ws.onopen = () => {
      clearTimeout(handshake);
      sink.opened?.();
    };
    ws.onmessage = (message: MessageEvent) => receive(message.data);
    ws.onclose = () => {
      if (socket === ws) socket = null;
      lost();
    };
  }

  open();
  return () => {
    stopped = true;
    clearTimeout(retry);
    clearTimeout(handshake);
    batcher.stop();
    signals.stop();
    socket?.close();
    socket = null;
  };
}
