import { describe, expect, it } from 'vitest';
import { readClusters, readJob, readJobList, readLiveEvent, readOverview, readPersons, readShoot, readShootList } from './records';

// What a backend might send in place of a text: the fields of the wrong type count as missing.
const odd = { an: 'object' };

describe('jobs', () => {
  it.each<[unknown, unknown]>([
    [
      { id: 7, kind: 'people', status: 'running', progress: 2, total: 9, message: 'Bild 2', error: null },
      { id: 7, kind: 'people', status: 'running', progress: 2, total: 9, message: 'Bild 2', error: null },
    ],
    [
      { id: 'a1', status: 'done' },
      { id: 'a1', kind: '', status: 'done', progress: 0, total: null, message: null, error: null },
    ],
    [
      { id: 7, kind: odd, status: 'failed', progress: '2', total: [9], message: odd, error: ['x'] },
      { id: 7, kind: '', status: 'failed', progress: 0, total: null, message: null, error: null },
    ],
    [{ id: 7, status: 'paused' }, null],
    [{ id: odd, status: 'done' }, null],
    [{ id: '..', status: 'done' }, null],
    [{ status: 'done' }, null],
    ['job', null],
  ])('%j', (value, job) => expect(readJob(value)).toEqual(job));

  it('reads a list, leaving out what is no job', () => {
    expect(readJobList({ jobs: [] })).toBeNull();
    expect(readJobList([null, 3, { id: 1, status: 'queued' }, { id: 2 }])?.map((j) => j.id)).toEqual([1]);
  });
});

describe('live events', () => {
  it.each<[unknown, unknown]>([
    [
      { message: 'status', job_id: 3 },
      { message: 'status', job_id: 3 },
    ],
    [
      { job_id: 3, progress: 1, total: 4, message: 'eins' },
      { job_id: 3, progress: 1, total: 4, message: 'eins' },
    ],
    [
      { job_id: 'j', progress: 1, total: null, message: null },
      { job_id: 'j', progress: 1, total: null, message: null },
    ],
    // a message that is no text is missing, so the job keeps its own
    [
      { job_id: 3, progress: odd, total: '4', message: odd },
      { job_id: 3, progress: undefined, total: undefined, message: undefined },
    ],
    [
      { job_id: 3, message: ['a'] },
      { job_id: 3, progress: undefined, total: undefined, message: undefined },
    ],
    [{ job_id: odd, progress: 1 }, null],
    [{ progress: 1 }, null],
    [[1, 2], null],
    ['status', null],
    [null, null],
  ])('%j', (value, event) => expect(readLiveEvent(value)).toEqual(event));
});

describe('shoots', () => {
  const job = { id: 4, kind: 'people', status: 'running', progress: 0, total: null, message: null, error: null };
  it.each<[unknown, unknown]>([
    [
      { id: 2, name: 'Cup', n: 12, cover: 101, folder: '/f', job: { id: 4, kind: 'people', status: 'running' }, settings: '{}' },
      { id: 2, name: 'Cup', n: 12, cover: 101, folder: '/f', job, settings: '{}' },
    ],
    [{ id: 2 }, { id: 2, name: '', n: 0, cover: null, folder: '', job: null }],
    [
      { id: 2, name: odd, n: '12', cover: '../keywords?', folder: null, job: 'läuft', settings: odd },
      { id: 2, name: '', n: 0, cover: null, folder: '', job: null },
    ],
    [{ id: '2', name: 'Text-Id' }, null],
    [{ id: '../keywords?', name: 'feindlich' }, null],
    [{ name: 'ohne Id' }, null],
  ])('%j', (value, shoot) => expect(readShoot(value)).toEqual(shoot));

  it('reads a list, leaving out what is no shoot', () => {
    expect(readShootList({ shoots: [] })).toBeNull();
    expect(readShootList([null, 5, { id: 9, name: 'Neu' }, { id: 'x' }, [1]])?.map((s) => s.name)).toEqual(['Neu']);
  });
});

describe('overview', () => {
  it.each<[unknown, unknown]>([
    [
      { teams: ['A', 'B'], persons: 3, catalogs: ['/k.lrcat'] },
      { teams: ['A', 'B'], persons: 3, catalogs: ['/k.lrcat'] },
    ],
    [
      { teams: ['A', odd, ['B'], 5], persons: '3', catalogs: [odd] },
      { teams: ['A'], persons: null, catalogs: [] },
    ],
    [{ teams: odd }, { teams: [], persons: null, catalogs: [] }],
    [[], null],
    [null, null],
  ])('%j', (value, overview) => expect(readOverview(value)).toEqual(overview));
});

describe('persons and face groups', () => {
  it.each([
    [{ persons: [] }, null],
    ['kein JSON', null],
    [[], []],
    [
      [null, 5, 'x', [1], { name: 'ohne Id' }, { id: 3, name: 'Mia', number: 12, team: 'Damen' }, { id: 4, name: odd, number: null }],
      [
        { id: 3, name: 'Mia', number: '12', team: 'Damen' },
        { id: 4, name: '', number: null, team: null },
      ],
    ],
  ])('persons from %j', (answer, persons) => {
    expect(readPersons(answer)).toEqual(persons);
  });

  it('gives clusters their documented form', () => {
    expect(
      readClusters([
        null,
        { cluster_id: 1 },
        { key: 'c1', cluster_id: 1, faces: [{ id: 5 }, null, { id: 'x' }] },
        { key: 'unknown', cluster_id: null, person_id: 0, count: 2, faces: 'keine' },
        { key: 'c2', cluster_id: '../keywords?', person_id: odd, count: odd, faces: [{ id: 6 }] },
      ]),
    ).toEqual([
      { key: 'c1', cluster_id: 1, person_id: null, count: 1, faces: [{ id: 5 }] },
      { key: 'unknown', cluster_id: null, person_id: 0, count: 2, faces: [] },
      { key: 'c2', cluster_id: null, person_id: null, count: 1, faces: [{ id: 6 }] },
    ]);
  });
});
