import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { open } from './dialog';
import { listen } from './event';
import { getCurrentWebview } from './webview';

// A stand-in for the injected bridge object, recording commands and delivering events.
function fakeBridge(readAnswers = new Map<string, unknown>()) {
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
      if (cmd === 'plugin:webview|read_dropped_file') {
        const answer = readAnswers.get(String(args?.path));
        if (answer instanceof Error) throw answer;
        return answer;
      }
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

describe('reading a dropped file', () => {
  it('turns the base64 answer into the exact bytes and passes refusals on', async () => {
    bridge = fakeBridge(
      new Map<string, unknown>([
        ['/d/kader.csv', 'TfxsbGVyOzUK/wA='],
        ['/d/leer.csv', ''],
        ['/d/zahl.csv', 7],
        ['/d/weg.csv', new Error('„/d/weg.csv“ wurde nicht auf das Fenster gezogen')],
      ]),
    );
    window.__FOTIVELA_IPC__ = bridge;
    const { readDroppedFile } = getCurrentWebview();
    expect([...(await readDroppedFile('/d/kader.csv'))]).toEqual([0x4d, 0xfc, 0x6c, 0x6c, 0x65, 0x72, 0x3b, 0x35, 0x0a, 0xff, 0x00]);
    expect(bridge.calls).toEqual([['plugin:webview|read_dropped_file', { path: '/d/kader.csv' }]]);
    expect(await readDroppedFile('/d/leer.csv')).toHaveLength(0);
    await expect(readDroppedFile('/d/zahl.csv')).rejects.toThrow('Die Datei kam nicht als Text zurück');
    await expect(readDroppedFile('/d/weg.csv')).rejects.toThrow('„/d/weg.csv“ wurde nicht auf das Fenster gezogen');
  });
});

describe('dialog', () => {
  it('sends the options under "options"', async () => {
    await expect(open({ directory: true, multiple: false, title: 'Ordner' })).resolves.toBe('/Fotos/Match');
    expect(bridge.calls).toEqual([['plugin:dialog|open', { options: { directory: true, multiple: false, title: 'Ordner' } }]]);
  });
});
