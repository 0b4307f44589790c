import { afterEach, describe, expect, it, vi } from 'vitest';
import { pickFile, pickFolder } from './choosers';
import { listenFileDrops } from './drops';
import { finishJobNow, readJobId, waitForJob, type JobId } from './jobs';
import { liveUrl } from './live';
import { readStored, writeStored } from './storage';

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('liveUrl', () => {
  it.each([
    ['', 'http://127.0.0.1:8765', 'ws://127.0.0.1:8765/api/ws'],
    ['', 'https://fotos.example', 'wss://fotos.example/api/ws'],
    ['http://127.0.0.1:8765', 'fotivela://localhost', 'ws://127.0.0.1:8765/api/ws'],
  ])('base %j on origin %j', (base, origin, url) => {
    expect(liveUrl(base, origin)).toBe(url);
  });
});

describe('finishJobNow', () => {
  it('hands on no part of the answer, and a failure with its text', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(JSON.stringify({ job_id: 9, detail: 'x' }), { status: 200 })),
    );
    await expect(finishJobNow(7)).resolves.toBeUndefined();
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(JSON.stringify({ detail: 'Läuft nicht' }), { status: 409 })),
    );
    await expect(finishJobNow(7)).rejects.toThrow('Läuft nicht');
  });
});

describe('waitForJob', () => {
  const started = (id: number): JobId => readJobId({ job_id: id })!;
  const answer = (jobs: unknown) => new Response(JSON.stringify(jobs), { status: 200 });

  it('returns a job that is already done after one poll and one update', async () => {
    const fetchMock = vi.fn(async () => answer([{ id: 7, kind: 'people', status: 'done' }]));
    vi.stubGlobal('fetch', fetchMock);
    const onUpdate = vi.fn();
    const job = await waitForJob(started(7), onUpdate);
    expect(job.status).toBe('done');
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(onUpdate).toHaveBeenCalledTimes(1);
  });

  it('polls every 800 ms while the id is not listed (a text "7" is not the number 7)', async () => {
    vi.useFakeTimers();
    const fetchMock = vi.fn(async () => answer([{ id: '7', kind: 'people', status: 'done' }]));
    vi.stubGlobal('fetch', fetchMock);
    const settled = vi.fn();
    void waitForJob(started(7)).then(settled, settled);
    await vi.advanceTimersByTimeAsync(0);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(799);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(8000);
    expect(fetchMock).toHaveBeenCalledTimes(12);
    expect(settled).not.toHaveBeenCalled();
  });

  it('takes only the id of a started job', () => {
    // @ts-expect-error a number is no job that a start answer named
    expect(() => void waitForJob(7).catch(() => undefined)).not.toThrow();
  });

  it('returns a failed job instead of raising, and ends with the error of a failing poll', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => answer([{ id: 1, status: 'failed', error: 'kaputt' }])),
    );
    await expect(waitForJob(started(1))).resolves.toMatchObject({ status: 'failed' });
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('{"detail":"weg"}', { status: 503 })),
    );
    await expect(waitForJob(started(1))).rejects.toThrow('weg');
  });
});

describe('choosers in a plain browser', () => {
  it.each([
    [null, null],
    ['', null],
    ['  /Fotos ', '  /Fotos '],
  ])('prompt answer %j gives %j', async (entered, result) => {
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue(entered);
    await expect(pickFolder()).resolves.toBe(result);
    expect(prompt).toHaveBeenCalledWith('Ordner wählen – Pfad eingeben', '');
  });

  it('uses the title and ignores the extensions for files', async () => {
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue('/k.lrcat');
    await expect(pickFile(['lrcat'], 'Katalog wählen')).resolves.toBe('/k.lrcat');
    expect(prompt).toHaveBeenCalledWith('Katalog wählen – Pfad eingeben', '');
  });

  it('subscribes to no file drops', async () => {
    const stop = await listenFileDrops(vi.fn(), vi.fn());
    expect(() => stop()).not.toThrow();
  });
});

describe('stored texts', () => {
  it('gives the default when the storage throws, and drops writes that fail', () => {
    writeStored('fotivela.cell', '260');
    expect(readStored('fotivela.cell', '210')).toBe('260');
    expect(readStored('fotivela.none', '210')).toBe('210');
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('refused', 'SecurityError');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(readStored('fotivela.cell', '210')).toBe('210');
    expect(() => writeStored('fotivela.cell', '300')).not.toThrow();
  });
});
