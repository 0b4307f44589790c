import { describe, expect, expectTypeOf, it } from 'vitest';
import { conflictShape, pictureShape, type ShirtConflict, type ShootImage } from './pictures';
import type { PathValue } from './path';
import { filled, list, number, oneOf, optional, readList, recordShape, text, textOrNull, texts, type RecordOf } from './shape';
import type { SetupStatus } from './setup';
import type { Cluster, Job, OverviewInfo, Person, Shoot } from './types';

describe('the type of a record comes from its description', () => {
  it('a picture and a conflict are what their descriptions read', () => {
    expectTypeOf<ShootImage>().toEqualTypeOf<{
      id: number;
      filename: string;
      people: string[];
      faces?: number;
      keywords?: string[];
      people_check?: ShirtConflict[];
    }>();
    expectTypeOf<ShirtConflict>().toEqualTypeOf<{
      face_id: number;
      face_person: string | null;
      face_person_id: number | null;
      shirt_person: string | null;
      shirt_person_id: number | null;
      shirt: string[];
      chosen: 'face' | 'shirt' | null;
    }>();
  });

  // What the rest of the page sees of each record read from the backend.
  it('each record is the type the page works with', () => {
    type JobType = {
      id: PathValue;
      kind: string;
      status: 'queued' | 'running' | 'done' | 'failed' | 'cancelled';
      progress?: number;
      total?: number | null;
      message?: string | null;
      error?: string | null;
    };
    expectTypeOf<Job>().toEqualTypeOf<JobType>();
    expectTypeOf<Shoot>().toEqualTypeOf<{
      id: number;
      name: string;
      n: number;
      cover: number | null;
      folder: string;
      job: JobType | null;
      settings?: string;
    }>();
    expectTypeOf<Cluster>().toEqualTypeOf<{
      key: string;
      cluster_id: number | null;
      person_id: number | null;
      count: number;
      faces: { id: number }[];
    }>();
    expectTypeOf<Person>().toEqualTypeOf<{ id: number; name: string; number: string | null; team: string | null }>();
    expectTypeOf<OverviewInfo>().toEqualTypeOf<{ teams: string[]; persons: number | null; catalogs: string[] }>();
    expectTypeOf<SetupStatus>().toEqualTypeOf<{ stage: string; message: string; progress: number; done: boolean; error: boolean }>();
  });

  // A field that the page may leave out of records it builds itself is still always read.
  it('a filled field is optional in the type but given by the reader', () => {
    const shape = recordShape({ id: number(), note: filled(text('leer')) }, ['id']);
    expectTypeOf<RecordOf<typeof shape>>().toEqualTypeOf<{ id: number; note?: string }>();
    expect(shape.holds({ id: 1 })).toBe(false);
    expect(shape.read({ id: 1 })).toEqual({ id: 1, note: 'leer' });
    expect(shape.read({ id: 1, note: 3 })).toEqual({ id: 1, note: 'leer' });
  });

  // A field added to the description is in the type, in what the reader gives and in what the
  // check asks of a record taken as it is.
  const withTeam = recordShape({ ...pictureShapeFields(), team: text('ohne Team') }, ['id']);
  it('a field added to the description is typed, read and checked', () => {
    expectTypeOf<RecordOf<typeof withTeam>>().toEqualTypeOf<{
      id: number;
      filename: string;
      people: string[];
      faces?: number;
      keywords?: string[];
      people_check?: ShirtConflict[];
      team: string;
    }>();
    const old = { id: 1, filename: 'a', people: [] };
    expect(pictureShape.holds(old)).toBe(true);
    expect(withTeam.holds(old)).toBe(false);
    expect(withTeam.read(old)).toEqual({ ...old, team: 'ohne Team' });
    expect(withTeam.holds({ ...old, team: 'U17' })).toBe(true);
  });
});

// The description of a picture again, to extend it in the test above.
function pictureShapeFields() {
  return {
    id: number(),
    filename: text(),
    people: texts,
    faces: optional(number(), (v) => typeof v === 'number' && Number.isFinite(v)),
    keywords: optional(texts, Array.isArray),
    people_check: optional(list(conflictShape), Array.isArray),
  };
}

describe('fields of the wrong kind', () => {
  const shape = recordShape({ id: number(), name: text('?'), note: textOrNull, side: oneOf('left', 'right'), tags: texts }, ['id']);
  it.each<[string, unknown, unknown]>([
    ['no record', 'x', null],
    ['a list', [1], null],
    ['no key field', { name: 'a' }, null],
    ['a key field of text', { id: '1' }, null],
    ['a key field that is not finite', { id: Infinity }, null],
    ['every other field missing', { id: 1 }, { id: 1, name: '?', note: null, side: 'left', tags: [] }],
    [
      'every other field odd',
      { id: 1, name: 7, note: {}, side: 'up', tags: ['a', 3, null, 'b'] },
      { id: 1, name: '?', note: null, side: 'left', tags: ['a', 'b'] },
    ],
    [
      'all fields right',
      { id: 1, name: 'n', note: 'x', side: 'right', tags: [] },
      { id: 1, name: 'n', note: 'x', side: 'right', tags: [] },
    ],
  ])('%s', (_name, value, read) => {
    expect(shape.read(value)).toEqual(read);
    expect(shape.holds(value)).toBe(read !== null && JSON.stringify(read) === JSON.stringify(value));
  });

  it('a list leaves out the entries it cannot read and keeps the right ones as they are', () => {
    const right = { id: 2, name: 'n', note: null, side: 'left', tags: [] };
    const read = readList(shape, [null, { id: 'x' }, right, { id: 3 }])!;
    expect(read).toEqual([right, { id: 3, name: '?', note: null, side: 'left', tags: [] }]);
    expect(read[0]).toBe(right);
    expect(readList(shape, { id: 1 })).toBeNull();
  });
});
