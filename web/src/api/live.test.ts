// The page's side of the live connection: the worker's messages reach the handler, and where
// the worker cannot be made or fails to load the same connection runs in the page.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { connectEvents, workerReportBoundMs } from './live';
import { TestSocket } from './testSocket';

class TestWorker {
  static made: TestWorker[] = [];
  static refuse = false;
  orders: unknown[] = [];
  terminated = false;
  onmessage: ((message: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;

  constructor(
    readonly url: URL,
    readonly options: WorkerOptions,
  ) {
    if (TestWorker.refuse) throw new DOMException('refused', 'SecurityError');
    TestWorker.made.push(this);
  }
  postMessage(order: unknown) {
    this.orders.push(order);
  }
  terminate() {
    this.terminated = true;
  }
  send(...messages: unknown[]) {
    for (const data of messages) this.onmessage?.({ data });
  }
}

const url = `${window.location.origin.replace(/^http/, 'ws')}/api/ws`;
let seen: unknown[];
const collect = () => connectEvents((event) => seen.push(event));

beforeEach(() => {
  vi.useFakeTimers();
  seen = [];
  TestWorker.made = [];
  TestWorker.refuse = false;
  TestSocket.made = [];
  vi.stubGlobal('Worker', TestWorker);
  vi.stubGlobal('WebSocket', TestSocket);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('connectEvents', () => {
  it('starts a module worker on the address and hands on what it sends, ignoring anything else', () => {
    const stop = collect();
    const [worker] = TestWorker.made;
    expect(worker!.options).toEqual({ type: 'module' });
    expect(worker!.orders).toEqual([{ type: 'start', url }]);
    expect(TestSocket.made).toEqual([]);
    worker!.send(
      { type: 'signal', event: { message: 'status' } },
      null,
      { type: 'progress', batch: 'keine Liste' },
      { type: 'progress', batch: [{ job_id: 2, progress: 1, total: 4, message: 'eins' }, { job_id: [] }] },
    );
    expect(seen).toEqual([{ message: 'status' }, { job_id: 2, progress: 1, total: 4, message: 'eins' }]);

    stop();
    expect(worker!.orders.at(-1)).toEqual({ type: 'stop' });
    worker!.send({ type: 'signal', event: { message: 'status' } });
    expect(seen).toHaveLength(2);
  });

  it('runs the connection in the page when the worker fails to load, batches included', () => {
    const stop = collect();
    const [worker] = TestWorker.made;
    worker!.onerror?.();
    expect(worker!.terminated).toBe(true);
    expect(TestSocket.made.map((s) => s.url)).toEqual([url]);
    TestSocket.last.receive({ job_id: 3, progress: 1, message: 'eins' }, { job_id: 3, progress: 2 }, { message: 'status' });
    expect(seen).toEqual([{ message: 'status' }]);
    vi.advanceTimersByTime(250);
    expect(seen.at(-1)).toEqual({ job_id: 3, progress: 2, total: undefined, message: 'eins' });
    stop();
    expect(TestSocket.last.closed).toBe(true);
  });

  it.each([
    ['the worker is refused', () => (TestWorker.refuse = true)],
    ['there are no workers', () => vi.stubGlobal('Worker', undefined)],
  ])('runs the connection in the page when %s', (_, arrange) => {
    arrange();
    const stop = collect();
    expect(TestSocket.made.map((s) => s.url)).toEqual([url]);
    TestSocket.last.receive({ message: 'status' });
    expect(seen).toEqual([{ message: 'status' }]);
    stop();
    TestSocket.last.drop();
    vi.advanceTimersByTime(10_000);
    expect(TestSocket.made).toHaveLength(1);
  });

  it.each([
    ['never says anything (an empty script, one that throws at start)', []],
    ['says only what is not a report', [null, 'offen', { type: 'anders' }]],
  ])('runs the connection in the page when the worker %s within the bound', (_, messages) => {
    const stop = collect();
    const [worker] = TestWorker.made;
    worker!.send(...messages);
    vi.advanceTimersByTime(workerReportBoundMs - 1);
    expect(TestSocket.made).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(worker!.terminated).toBe(true);
    expect(TestSocket.made.map((s) => s.url)).toEqual([url]);
    TestSocket.last.accept();
    TestSocket.last.receive({ message: 'status' });
    worker!.send({ type: 'signal' });
    expect(seen).toEqual([{ message: 'status' }]);
    stop();
  });

  it.each([
    ['an open socket', { type: 'opened' }],
    ['a close', { type: 'closed' }],
  ])('keeps the worker that told of %s in time', (_, report) => {
    const stop = collect();
    const [worker] = TestWorker.made;
    vi.advanceTimersByTime(workerReportBoundMs - 1);
    worker!.send(report);
    vi.advanceTimersByTime(10 * workerReportBoundMs);
    expect(worker!.terminated).toBe(false);
    expect(TestSocket.made).toEqual([]);
    stop();
  });

  it('makes no page connection for a silent worker stopped before the bound', () => {
    const stop = collect();
    stop();
    vi.advanceTimersByTime(10 * workerReportBoundMs);
    expect(TestSocket.made).toEqual([]);
  });

  it('makes no page connection for a worker that fails after the stop', () => {
    const stop = collect();
    const [worker] = TestWorker.made;
    const onerror = worker!.onerror;
    stop();
    onerror?.();
    expect(TestSocket.made).toEqual([]);
  });
});
