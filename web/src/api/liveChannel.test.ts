// @vitest-environment node
// The live worker's side, with a stand-in for its global scope and for the WebSocket class.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readFromWorker, serveLiveConnection, type FromWorker } from './liveChannel';
import { handshakeBoundMs, reconnectDelayMs } from './liveSource';
import { signalFoldMs } from './signalFold';
import { TestSocket } from './testSocket';

const url = 'ws://127.0.0.1:8765/api/ws';
let posted: FromWorker[];
let closed: number;
let order: (data: unknown) => void;

beforeEach(() => {
  vi.useFakeTimers();
  TestSocket.made = [];
  vi.stubGlobal('WebSocket', TestSocket);
  posted = [];
  closed = 0;
  serveLiveConnection({
    // As the real scope does, the message is copied on its way to the page.
    postMessage: (message) => posted.push(structuredClone(message)),
    addEventListener: (_, listener) => (order = (data) => listener(new MessageEvent('message', { data }))),
    close: () => (closed += 1),
  });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the live worker', () => {
  it('hands on change signals at once and progress in one batch per 250 ms; what is no event is dropped', () => {
    order({ type: 'start', url });
    expect(TestSocket.made.map((s) => s.url)).toEqual([url]);
    const socket = TestSocket.last;
    socket.receive(
      { job_id: 4, progress: 1, total: 3, message: 'eins' },
      'kein JSON {',
      { message: 'status', also: 1 },
      { job_id: 4, progress: 2, total: 3 },
      'null',
      { job_id: null, progress: 1 },
    );
    socket.receiveBinary(new ArrayBuffer(4));
    expect(posted).toEqual([{ type: 'signal', count: 1 }]);
    vi.advanceTimersByTime(250);
    expect(posted.slice(1)).toEqual([{ type: 'progress', batch: [{ job_id: 4, progress: 2, total: 3, message: 'eins' }] }]);
  });

  it('hands the page only that a signal came, however big or deep what else it carries; a huge progress text goes whole', () => {
    order({ type: 'start', url });
    const deep = '['.repeat(200_000) + ']'.repeat(200_000);
    TestSocket.last.receive(`{"message":"status","deep":${deep}}`);
    TestSocket.last.receive({
      message: 'status',
      pictures: Array.from({ length: 100_000 }, (_, id) => ({ id, filename: `IMG_${id}.JPG` })),
    });
    const huge = 'x'.repeat(20_000_000);
    TestSocket.last.receive({ job_id: 1, progress: 1, total: 1, message: huge });
    vi.advanceTimersByTime(250);
    expect(posted.map((m) => m.type)).toEqual(['signal', 'signal', 'progress']);
    expect(posted.slice(0, 2)).toEqual([
      { type: 'signal', count: 1 },
      { type: 'signal', count: 1 },
    ]);
    expect(readFromWorker(posted[2])[0]).toMatchObject({ job_id: 1, message: huge });
    // The work alone (a 200,000-level parse, a 20 MB text written, read and copied) takes
    // about 4 s on a loaded machine: the bound is far above it, not the default time of a test.
  }, 60_000);

  it('hands a flood of signals on as the first at once and then one count per fold', () => {
    order({ type: 'start', url });
    for (let i = 0; i < 250; i++) {
      TestSocket.last.receive({ message: 'status', n: i });
      vi.advanceTimersByTime(1);
    }
    vi.advanceTimersByTime(signalFoldMs);
    expect(posted).toEqual([
      { type: 'signal', count: 1 },
      { type: 'signal', count: 99 },
      { type: 'signal', count: 100 },
      { type: 'signal', count: 50 },
    ]);
  });

  it('tells the page when its socket opens and closes', () => {
    order({ type: 'start', url });
    TestSocket.last.accept();
    TestSocket.last.drop();
    expect(posted).toEqual([{ type: 'opened' }, { type: 'closed' }]);
  });

  it('gives up an upgrade not answered within the bound, tells the page of the close and connects again after the usual delay', () => {
    order({ type: 'start', url });
    const first = TestSocket.last;
    vi.advanceTimersByTime(handshakeBoundMs - 1);
    expect(first.closed).toBe(false);
    vi.advanceTimersByTime(1);
    expect(first.closed).toBe(true);
    expect(posted).toEqual([{ type: 'closed' }]);
    vi.advanceTimersByTime(reconnectDelayMs - 1);
    expect(TestSocket.made).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(TestSocket.made).toHaveLength(2);
    // an answered upgrade has no bound
    TestSocket.last.accept();
    vi.advanceTimersByTime(10 * handshakeBoundMs);
    expect(TestSocket.made).toHaveLength(2);
    expect(TestSocket.last.closed).toBe(false);
    expect(posted).toEqual([{ type: 'closed' }, { type: 'opened' }]);
  });

  it('reconnects 1500 ms after a close by the backend; after stop it closes the socket and itself and opens none', () => {
    order({ type: 'start', url });
    order({ type: 'start', url: 'ws://elsewhere/api/ws' });
    TestSocket.last.drop();
    vi.advanceTimersByTime(1499);
    expect(TestSocket.made).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(TestSocket.made.map((s) => s.url)).toEqual([url, url]);

    TestSocket.last.receive({ job_id: 1, progress: 1 });
    TestSocket.last.drop();
    order({ type: 'stop' });
    vi.advanceTimersByTime(10_000);
    expect(TestSocket.made).toHaveLength(2);
    expect(closed).toBe(1);
    expect(posted).toEqual([{ type: 'closed' }, { type: 'closed' }]);
  });

  it.each([null, 'stop', 42, { type: 'start' }, { type: 'start', url: 5 }, { type: 'go', url }])('ignores the order %j', (value) => {
    order(value);
    expect(TestSocket.made).toEqual([]);
    expect(closed).toBe(0);
  });
});

describe('readFromWorker', () => {
  it.each([
    [{ type: 'signal', count: 1 }, [{ message: 'status' }]],
    [{ type: 'signal', count: 3 }, [{ message: 'status' }, { message: 'status' }, { message: 'status' }]],
    ...[undefined, 0, -2, 1.5, '3', 1e9].map((count): [unknown, unknown[]] => [{ type: 'signal', count }, [{ message: 'status' }]]),
    [{ type: 'signal', event: { message: 'status', more: 'x'.repeat(100) } }, [{ message: 'status' }]],
    [{ type: 'opened' }, []],
    [{ type: 'closed' }, []],
    [
      { type: 'progress', batch: [{ job_id: 1, progress: 2 }, null, { job_id: {} }, { job_id: 'a', message: 'A' }] },
      [
        { job_id: 1, progress: 2, total: undefined, message: undefined },
        { job_id: 'a', progress: undefined, total: undefined, message: 'A' },
      ],
    ],
    [{ type: 'progress', batch: { job_id: 1 } }, []],
    [{ type: 'progress', batch: [{ message: 'status', more: 1 }] }, []],
    [null, []],
    ['signal', []],
  ])('%j gives %j', (value, events) => expect(readFromWorker(value)).toEqual(events));
});
