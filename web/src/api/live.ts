// The live connection: change signals and job progress over the backend's WebSocket.
// Reconnects 1500 ms after every close it did not cause itself, without limit.
import { apiBase } from './env';
import { readLiveEvent } from './records';
import type { LiveEvent } from './types';

export const reconnectDelayMs = 1500;

export function liveUrl(base: string, origin: string): string {
  return (base || origin).replace(/^http/, 'ws') + '/api/ws';
}

export function connectEvents(handler: (event: LiveEvent) => void): () => void {
  const url = liveUrl(apiBase, window.location.origin);
  let stopped = false;
  let socket: WebSocket | null = null;
  let retry: ReturnType<typeof setTimeout> | undefined;

  const scheduleReconnect = () => {
    if (!stopped) retry = setTimeout(open, reconnectDelayMs);
  };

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
    ws.onmessage = (message: MessageEvent) => {
      let value: unknown;
      try {
        value = JSON.parse(String(message.data));
      } catch {
        return;
      }
      const event = readLiveEvent(value);
      if (event !== null) handler(event);
    };
    ws.onclose = () => {
      if (socket === ws) socket = null;
      scheduleReconnect();
    };
  }

  open();
  return () => {
    stopped = true;
    if (retry !== undefined) clearTimeout(retry);
    socket?.close();
    socket = null;
  };
}
