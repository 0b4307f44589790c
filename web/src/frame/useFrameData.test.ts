import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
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
