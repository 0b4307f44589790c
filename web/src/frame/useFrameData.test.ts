import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TestSocket } from '../api/testSocket';
import { useFrameData } from './useFrameData';

class SilentSocket {
  onmessage: unknown = null;
  onclose: unknown = null;
  close() {}
}

// The job-list requests on their way, each answered when the test says so.
let pending: { index: number; answer: (body: unknown) => void }[];
let issued: number;

beforeEach(() => {
  pending = [];
  issued = 0;
  vi.stubGlobal('WebSocket', SilentSocket);
  vi.stubGlobal(
    'fetch',
    vi.fn((path: string) => {
      if (path !== '/api/jobs') return Promise.resolve(new Response('[]', { status: 200 }));
      const index = issued++;
      return new Promise<Response>((resolve) =>
        pending.push({ index, answer: (body) => resolve(new Response(JSON.stringify(body), { status: 200 })) }),
      );
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));
const job = (index: number) => ({ id: index, kind: 'people', status: 'running', message: `Antwort ${index}` });

describe('the job list of the frame', () => {
  it('ends with the answer of the newest request, however the answers arrive', async () => {
    const { result } = renderHook(() => useFrameData(true));
    await settle();
    act(() => result.current.refreshJobs());
    act(() => result.current.refreshJobs());
    // the newest answer first, the older ones after it
    while (pending.length > 0) {
      const newest = pending.pop()!;
      newest.answer([job(newest.index)]);
      await settle();
    }
    expect(result.current.jobs.map((j) => j.message)).toEqual([`Antwort ${issued - 1}`]);
    // one reload after the one on its way, not one per call
    expect(issued).toBe(2);
  });
});

describe('job progress', () => {
  it('shows the latest of a batch, with the message of an earlier event when the latest has none', async () => {
    TestSocket.made = [];
    vi.stubGlobal('WebSocket', TestSocket);
    const { result } = renderHook(() => useFrameData(true));
    await settle();
    pending.shift()!.answer([job(0), { ...job(1), message: 'bleibt' }]);
    await settle();
    vi.useFakeTimers();
    try {
      act(() =>
        TestSocket.last.receive(
          { job_id: 0, progress: 1, total: 4, message: 'Bild 1 von 4' },
          { job_id: 0, progress: 2, total: 4 },
          { job_id: 1, progress: 3, total: 4, message: null },
        ),
      );
      expect(result.current.jobs.map((j) => j.progress)).toEqual([0, 0]);
      await act(() => vi.advanceTimersByTimeAsync(250));
    } finally {
      vi.useRealTimers();
    }
    expect(result.current.jobs.map((j) => [j.progress, j.message])).toEqual([
      [2, 'Bild 1 von 4'],
      [3, 'bleibt'],
    ]);
  });
});
