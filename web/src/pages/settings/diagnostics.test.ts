import { describe, expect, it } from 'vitest';
import {
  diagnosticsReport,
  failedJobsHint,
  loadErrorText,
  logTail,
  rawLineClass,
  rawSentence,
  resetToast,
  shownFailedJobs,
} from './diagnostics';
import { readDiagnostics, readResetResult } from './api';
import type { Diagnostics, FailedJob } from './types';

const readable = { sample: 'IMG_1.CR3', libraw_ok: true, camera: 'Canon EOS R6m2', error: null, rawpy: '0.24.0', libraw: '0.21.3' };
const unreadable = { ...readable, sample: 'DSC_9.NEF', libraw_ok: false, camera: 'Nikon Z9', error: 'unsupported file format' };

describe('the RAW status', () => {
  it.each([
    ['no record', null, 'noch keine RAW-Datei zum Testen', 'hint'],
    ['a record that is no object', readDiagnostics({ raw: 'kaputt' })!.raw, 'noch keine RAW-Datei zum Testen', 'hint'],
    ['fields of the wrong type', readDiagnostics({ raw: { sample: 7, libraw_ok: 'ja' } })!.raw, 'noch keine RAW-Datei zum Testen', 'hint'],
    ['no sample yet', { ...readable, sample: '' }, 'noch keine RAW-Datei zum Testen', 'hint'],
    ['a readable sample', readable, 'Canon EOS R6m2: wird mit echten RAW-Daten gelesen (IMG_1.CR3)', 'hint'],
    ['an unreadable sample', unreadable, 'Nikon Z9: RAW-Leser kann DSC_9.NEF NICHT lesen (unsupported file format)', 'failed-job'],
    ['no error text', { ...unreadable, error: null }, 'Nikon Z9: RAW-Leser kann DSC_9.NEF NICHT lesen (?)', 'failed-job'],
  ])('%s', (_, raw, sentence, cls) => {
    expect(rawSentence(raw)).toBe(sentence);
    expect(rawLineClass(raw)).toBe(cls);
  });
});

const job = (id: number, kind: string, error: string | null = `${kind} ging schief\nTraceback …`): FailedJob => ({
  id,
  kind,
  updated_at: 1765800000 + id,
  error,
});

describe('failed jobs', () => {
  it.each([
    [[], 'keine Fehler · /logs'],
    [[job(1, 'people')], '1 fehlgeschlagene Aufgabe(n) · /logs'],
    [[job(1, 'a'), job(2, 'b'), job(3, 'c'), job(4, 'd'), job(5, 'e')], '5 fehlgeschlagene Aufgabe(n) · /logs'],
  ])('hint for %#', (failed, hint) => {
    expect(failedJobsHint({ failed_jobs: failed, dir: '/logs' })).toBe(hint);
  });

  it('shows the first three in the order received', () => {
    const jobs = [job(5, 'e'), job(1, 'a'), job(3, 'c'), job(2, 'b')];
    expect(shownFailedJobs(jobs).map((j) => j.id)).toEqual([5, 1, 3]);
  });
});

describe('logTail', () => {
  const lines = (n: number) => Array.from({ length: n }, (_, i) => `Zeile ${i + 1}`);

  it.each([
    ['100 lines show the last 60', lines(100).join('\n'), lines(100).slice(40).join('\n')],
    ['a closing line feed opens no empty line', `${lines(100).join('\n')}\n`, lines(100).slice(40).join('\n')],
    ['a short log shows whole', 'a\nb', 'a\nb'],
    ['an empty log', '', '(leer)'],
  ])('%s', (_, log, shown) => {
    expect(logTail(log)).toBe(shown);
  });
});

const diagnostics = (over: Partial<Diagnostics> = {}): Diagnostics => ({
  version: '1.4.0',
  platform: 'Windows-11',
  raw: readable,
  failed_jobs: [],
  log: 'L1\nL2',
  setup: '[bereit] Backend läuft',
  backend: 'uvicorn gestartet',
  dir: 'C:\\Fotivela\\logs',
  ...over,
});

describe('diagnosticsReport', () => {
  const time = (s: number) => `T${s}`;

  it('writes every section in order, with no line feed at the end', () => {
    const report = diagnosticsReport(diagnostics({ failed_jobs: [job(7, 'people', 'kaputt\nzweite Zeile'), job(8, 'learn', null)] }), time);
    expect(report).toBe(
      [
        'Fotivela 1.4.0 (Windows-11)',
        '',
        '== RAW-Leser ==',
        'rawpy 0.24.0, LibRaw 0.21.3',
        'Canon EOS R6m2: wird mit echten RAW-Daten gelesen (IMG_1.CR3)',
        '',
        '== Fehlgeschlagene Aufgaben ==',
        '#7 people T1765800007',
        'kaputt',
        'zweite Zeile',
        '#8 learn T1765800008',
        '',
        '',
        '== Protokoll ==',
        'L1',
        'L2',
        '',
        '== Einrichtung ==',
        '[bereit] Backend läuft',
        '',
        '== Backend-Start ==',
        'uvicorn gestartet',
      ].join('\n'),
    );
  });

  it('without a RAW record and the optional texts gives "?" versions and empty sections', () => {
    const report = diagnosticsReport(readDiagnostics({ version: '1.4.0', platform: 'Windows-11', log: 'L1\nL2' })!, time);
    const lines = report.split('\n');
    expect(lines.slice(3, 5)).toEqual(['rawpy ?, LibRaw ?', 'noch keine RAW-Datei zum Testen']);
    expect(lines.slice(6, 9)).toEqual(['== Fehlgeschlagene Aufgaben ==', '', '== Protokoll ==']);
    expect(report.endsWith('== Einrichtung ==\n\n\n== Backend-Start ==\n')).toBe(true);
  });

  it('lists all failed jobs, not only the three the card shows', () => {
    const five = [1, 2, 3, 4, 5].map((id) => job(id, `k${id}`));
    const report = diagnosticsReport(diagnostics({ failed_jobs: five }), time);
    expect(report.match(/^#\d+ k\d+ /gm)).toEqual(['#1 k1 ', '#2 k2 ', '#3 k3 ', '#4 k4 ', '#5 k5 ']);
  });

  it('writes the time in the local format by default', () => {
    const report = diagnosticsReport(diagnostics({ failed_jobs: [job(1, 'people')] }));
    expect(report).toContain(`#1 people ${new Date(1765800001 * 1000).toLocaleString()}\n`);
  });
});

describe('readDiagnostics', () => {
  it.each([null, [], 'text'])('refuses %j', (value) => {
    expect(readDiagnostics(value)).toBeNull();
  });

  it('reads missing lists and texts as empty', () => {
    expect(readDiagnostics({ version: '1', dir: '/x', setup: ['x'] })).toEqual({
      version: '1',
      platform: '',
      raw: null,
      failed_jobs: [],
      log: '',
      setup: '',
      backend: '',
      dir: '/x',
    });
  });

  it('reads each failed job with its fields of the wrong type as missing', () => {
    const diag = readDiagnostics({ failed_jobs: [null, { id: 4, kind: { x: 1 }, updated_at: '5', error: ['x'] }], log: '' });
    expect(diag?.failed_jobs).toEqual([{ id: 4, kind: '', updated_at: null, error: null }]);
    expect(diagnosticsReport(diag!, () => 'T')).toContain('== Fehlgeschlagene Aufgaben ==\n#4  ?\n\n');
  });
});

it.each([
  [new Error('Fehler 500'), 'Error: Fehler 500'],
  [new TypeError('Failed to fetch'), 'TypeError: Failed to fetch'],
])('a failed load reads %s', (err, text) => {
  expect(loadErrorText(err)).toBe(text);
});

it.each([
  [{ shoots: 3, styles: 2, persons: 10 }, 'Gelöscht: 3 Shoots, 2 Stile. Behalten: 10 Personen.'],
  [{ shoots: '3', persons: 10 }, 'Gelöscht: ? Shoots, ? Stile. Behalten: 10 Personen.'],
  [null, 'Gelöscht: ? Shoots, ? Stile. Behalten: ? Personen.'],
])('the reset toast for the answer %j', (answer, text) => {
  expect(resetToast(readResetResult(answer))).toBe(text);
});
