// One connection to the backend's WebSocket, wherever it runs (in the live worker, or in the
// page itself where no worker can be started): every message is parsed and read, change
// signals are handed on at once and job progress in batches. Reconnects 1500 ms after every
// close it did not cause itself, without limit. Uses nothing of the page's window.
import { createProgressBatcher } from './progressBatch';
import { isChangeSignal, readLiveEvent } from './records';
import type { ChangeSignal, JobProgress } from './types';

export const reconnectDelayMs = 1500;

export interface LiveSink {
  signal(event: ChangeSignal): void;
  progress(batch: JobProgress[]): void;
}

export function openLiveSource(url: string, sink: LiveSink): () => void {
  let stopped = false;
  let socket: WebSocket | null = null;
  let retry: ReturnType<typeof setTimeout> | undefined;
  const batcher = createProgressBatcher((batch) => sink.progress(batch));

  const scheduleReconnect = () => {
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
    const event = readLiveEvent(value);
    if (event === null) return;
    if (isChangeSignal(event)) sink.signal(event);
    else batcher.add(event);
  }

  function open() {
    retry = undefined;
    if (stopped) return;
    let ws: WebSocket;
    try {
      ws = new WebSocket(url);
    } catch {
      scheduleReconnect();
      return;
    }
    socket = ws;
    ws.onmessage = (message: MessageEvent) => receive(message.data);
    ws.onclose = () => {
      if (socket === ws) socket = null;
      scheduleReconnect();
    };
  }

  open();
  return () => {
    stopped = true;
    if (retry !== undefined) clearTimeout(retry);
    batcher.stop();
    socket?.close();
    socket = null;
  };
}
