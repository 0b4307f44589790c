import { describe, expect, it } from 'vitest';
import { readJobId, startJob } from './jobs';
import { firstErrorLine, firstLine, jobFailure, lastErrorLine } from './jobOutcome';

describe('the line of a job error that a toast shows', () => {
  it.each<[unknown, string, string]>([
    ['Ziel nicht beschreibbar\nTraceback …', 'Ziel nicht beschreibbar', 'Traceback …'],
    ['Traceback\nModell fehlt\n\n', 'Traceback', 'Modell fehlt'],
    ['\n  \nerst hier\r\n', 'erst hier', 'erst hier'],
    ['Fehler\n   \n', 'Fehler', 'Fehler'],
    ['', 'Ersatz', 'Ersatz'],
    [' \n\t\n', 'Ersatz', 'Ersatz'],
    [null, 'Ersatz', 'Ersatz'],
    [undefined, 'Ersatz', 'Ersatz'],
    [{ text: 'kein Text' }, 'Ersatz', 'Ersatz'],
  ])('%j: first %j, last %j', (error, first, last) => {
    expect(firstErrorLine(error, 'Ersatz')).toBe(first);
    expect(lastErrorLine(error, 'Ersatz')).toBe(last);
  });

  // A list line or a status line shows the first line as it stands, blank or not.
  it.each<[unknown, string]>([
    ['Modell fehlt\nTraceback …', 'Modell fehlt'],
    ['windows\r\nzeile 2', 'windows'],
    ['\nerst hier', ''],
    ['', ''],
    [null, ''],
    [undefined, ''],
    [{ text: 'kein Text' }, ''],
  ])('%j: the first line as it stands is %j', (error, line) => {
    expect(firstLine(error)).toBe(line);
  });

  it.each<['done' | 'failed' | 'cancelled', string | null, string | null]>([
    ['done', 'egal', null],
    ['failed', 'kaputt\nTraceback', 'kaputt'],
    ['failed', '', 'Ersatz'],
    ['cancelled', null, 'Ersatz'],
  ])('a job that ended %j with the error %j fails with %j', (status, error, text) => {
    expect(jobFailure({ status, error }, 'Ersatz')).toBe(text);
  });
});

describe('the job id of a start answer', () => {
  it.each<[unknown, number | string | null]>([
    [{ job_id: 7 }, 7],
    [{ job_id: 'a1' }, 'a1'],
    [{}, null],
    [{ job_id: null }, null],
    [{ job_id: '' }, null],
    [{ job_id: Number.NaN }, null],
    [{ job_id: { id: 7 } }, null],
    [{ job_id: '..' }, null],
    [[7], null],
    [null, null],
  ])('%j names %j', async (answer, id) => {
    expect(readJobId(answer)).toBe(id);
    // a start whose answer names no job failed: there is nothing to wait for
    const started = startJob(Promise.resolve(answer), 'Suche fehlgeschlagen');
    if (id === null) await expect(started).rejects.toThrow('Suche fehlgeschlagen');
    else await expect(started).resolves.toBe(id);
  });

  it('fails with the error of the start call itself', async () => {
    await expect(startJob(Promise.reject(new Error('Fehler 500')), 'Suche fehlgeschlagen')).rejects.toThrow('Fehler 500');
  });
});
