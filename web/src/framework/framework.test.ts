import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { open } from './dialog';
import { listen } from './event';
import { getCurrentWebview } from './webview';

// A stand-in for the injected bridge object, recording commands and delivering events.
function fakeBridge() {
  const callbacks = new Map<number, (payload: unknown) => void>();
  const listeners = new Map<number, { event: string; handler: number }>();
  let nextId = 1;
  const calls: [string, unknown][] = [];
  const bridge = {
    calls,
    invoke: vi.fn(async (cmd: string, args?: Record<string, unknown>) => {
      calls.push([cmd, args]);
      if (cmd === 'plugin:event|listen') {
        const id = nextId++;
        listeners.set(id, { event: String(args?.event), handler: Number(args?.handler) });
        return id;
      }
      if (cmd === 'plugin:event|unlisten') {
        listeners.delete(Number(args?.eventId));
        return null;
      }
      if (cmd === 'plugin:dialog|open') return '/Fotos/Match';
      throw new Error(`command ${cmd} not found`);
    }),
    registerCallback: (fn: (payload: unknown) => void) => {
      const id = nextId++;
      callbacks.set(id, fn);
      return id;
    },
    unregisterCallback: (id: number) => callbacks.delete(id),
    emit(event: string, payload: unknown) {
      for (const [id, l] of listeners) if (l.event === event) callbacks.get(l.handler)?.({ event, id, payload });
    },
    listenerCount: () => listeners.size,
    callbackCount: () => callbacks.size,
  };
  return bridge;
}

let bridge: ReturnType<typeof fakeBridge>;
beforeEach(() => {
  bridge = fakeBridge();
  window.__FOTIVELA_IPC__ = bridge;
});
afterEach(() => {
  delete window.__FOTIVELA_IPC__;
});

describe('event', () => {
  it('delivers payloads until unlisten, which frees the callback and the listener', async () => {
    const seen: unknown[] = [];
    const stop = await listen('setup', (e) => seen.push(e.payload));
    bridge.emit('setup', { stage: 'bereit' });
    stop();
    stop();
    bridge.emit('setup', { stage: 'später' });
    expect(seen).toEqual([{ stage: 'bereit' }]);
    await vi.waitFor(() => expect(bridge.listenerCount()).toBe(0));
    expect(bridge.callbackCount()).toBe(0);
    expect(bridge.calls.filter(([cmd]) => cmd === 'plugin:event|unlisten')).toHaveLength(1);
  });
});

describe('webview drag and drop', () => {
  it('folds the four shell events into typed payloads and ends all four subscriptions', async () => {
    const seen: unknown[] = [];
    const stop = await getCurrentWebview().onDragDropEvent((e) => seen.push(e.payload));
    expect(bridge.listenerCount()).toBe(4);
    bridge.emit('fotivela://drag-enter', { paths: ['/a', '/b'], position: { x: 1, y: 2 } });
    bridge.emit('fotivela://drag-over', { position: { x: 3, y: 4 } });
    bridge.emit('fotivela://drag-drop', { paths: ['/b', '/a'], position: { x: 5, y: 6 } });
    bridge.emit('fotivela://drag-leave', null);
    expect(seen).toEqual([
      { type: 'enter', paths: ['/a', '/b'], position: { x: 1, y: 2 } },
      { type: 'over', paths: undefined, position: { x: 3, y: 4 } },
      { type: 'drop', paths: ['/b', '/a'], position: { x: 5, y: 6 } },
      { type: 'leave', paths: undefined, position: undefined },
    ]);
    stop();
    await vi.waitFor(() => expect(bridge.listenerCount()).toBe(0));
  });
});

describe('dialog', () => {
  it('sends the options under "options"', async () => {
    await expect(open({ directory: true, multiple: false, title: 'Ordner' })).resolves.toBe('/Fotos/Match');
    expect(bridge.calls).toEqual([['plugin:dialog|open', { options: { directory: true, multiple: false, title: 'Ordner' } }]]);
  });
});
