import { describe, expect, expectTypeOf, it } from 'vitest';
import type { PathValue } from '../../api';
import { readFailedJobs, readLicenses, readSettings, type Diagnostics, type FailedJob, type ModelLicense, type ResetResult } from './api';

// What a backend might send in place of a text: the fields of the wrong type count as missing.
const odd = { an: 'object' };

describe('the answers of the settings page', () => {
  it.each<[unknown, unknown]>([
    [[{ name: 'YuNet', license: 'MIT', commercial_ok: true }], [{ name: 'YuNet', license: 'MIT', commercial_ok: true }]],
    [[null, { name: odd, license: ['GPL'], commercial_ok: 'ja' }], [{ name: '', license: '', commercial_ok: false }]],
    [{ licenses: [] }, null],
  ])('licences %j', (value, licences) => expect(readLicenses(value)).toEqual(licences));

  it.each<[unknown, unknown]>([
    [
      [{ id: 3, kind: 'people', updated_at: 1700000000, error: 'kaputt' }],
      [{ id: 3, kind: 'people', updated_at: 1700000000, error: 'kaputt' }],
    ],
    [[null, { id: odd, kind: odd, updated_at: '1700000000', error: odd }], [{ id: '', kind: '', updated_at: null, error: null }]],
    ['keine', []],
  ])('failed jobs %j', (value, jobs) => expect(readFailedJobs(value)).toEqual(jobs));

  it.each([
    [null, false],
    [[], false],
    ['x', false],
    [{}, true],
    [{ develop: { punch: 'viel' }, style_version: 7 }, true],
  ])('%j can be edited: %s, and is kept as it came', (value, ok) => {
    expect(readSettings(value)).toBe(ok ? value : null);
  });
});

// What the page sees of the records it reads, derived from their descriptions.
describe('the types of the records', () => {
  it('are the types the page works with', () => {
    expectTypeOf<ModelLicense>().toEqualTypeOf<{ name: string; license: string; commercial_ok: boolean }>();
    expectTypeOf<FailedJob>().toEqualTypeOf<{ id: PathValue; kind: string; updated_at: number | null; error?: string | null }>();
    expectTypeOf<ResetResult>().toEqualTypeOf<{ shoots: number | null; styles: number | null; persons: number | null }>();
    expectTypeOf<Diagnostics['raw']>().toEqualTypeOf<{
      sample: string | null;
      libraw_ok: boolean;
      camera: string | null;
      error: string | null;
      rawpy: string | null;
      libraw: string | null;
    } | null>();
    expectTypeOf<Diagnostics['failed_jobs']>().toEqualTypeOf<FailedJob[]>();
  });
});
