// A record's shape written once, as a description of its fields; the record's type, its reader
// and the check that an answer's record is already what the reader would make of it all come
// from that one description, so a field added to it is read, checked and typed at once.
import { isFiniteNumber, isRecord, type LooseRecord } from './loose';
import { isPathId, type PathValue } from './path';

// How one field of an answer's record is read: `read` gives the field's value (a value of the
// wrong kind gives the field's fallback, or leaves an optional field out as undefined; a
// fallback may come from the record's other fields), and `holds` says whether `read` would give
// the answer's value itself, unchanged.
export interface Field<T, Optional extends boolean = false> {
  read(value: unknown, record: LooseRecord): Optional extends true ? T | undefined : T;
  holds(value: unknown): boolean;
  optional: Optional;
}

export type Fields = Record<string, Field<unknown, boolean>>;

type Value<F> = F extends Field<infer T, boolean> ? T : never;
type OptionalKeys<D extends Fields> = { [K in keyof D]: D[K] extends Field<unknown, true> ? K : never }[keyof D];
type Flat<T> = { [K in keyof T]: T[K] };

// The record that a description reads: its required fields always there, its optional ones
// there only when the answer had them of their kind.
export type Shape<D extends Fields> = Flat<
  { [K in Exclude<keyof D, OptionalKeys<D>>]: Value<D[K]> } & { [K in OptionalKeys<D>]?: Value<D[K]> }
>;

const field = <T>(read: (v: unknown, record: LooseRecord) => T, holds: (v: unknown) => boolean): Field<T> => ({
  read,
  holds,
  optional: false,
});

export const text = (fallback = ''): Field<string> =>
  field(
    (v) => (typeof v === 'string' ? v : fallback),
    (v) => typeof v === 'string',
  );

export const number = (fallback = 0): Field<number> => field((v) => (isFiniteNumber(v) ? v : fallback), isFiniteNumber);

// A value that is true only when the answer says true.
export const flag: Field<boolean> = field(
  (v) => v === true,
  (v) => typeof v === 'boolean',
);

// A text that may come as a number (a shirt number sent as 7): a number reads as its digits.
const digits = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : null);

export const textOrDigits = (fallback = ''): Field<string> =>
  field(
    (v) => digits(v) ?? fallback,
    (v) => typeof v === 'string',
  );

export const textOrDigitsOrNull: Field<string | null> = field(digits, (v) => v === null || typeof v === 'string');

// A number whose fallback comes from the record's other fields.
export const numberOrFrom = (fallback: (record: LooseRecord) => number): Field<number> =>
  field((v, record) => (isFiniteNumber(v) ? v : fallback(record)), isFiniteNumber);

// An id that can name a resource in a path; a job's id is a number or a text.
export const pathId: Field<PathValue> = field((v) => (isPathId(v) ? v : ''), isPathId);

// The same id in a record that is only shown, never named in a path: an id of another kind
// reads as the empty text.
export const shownPathId: Field<PathValue> = field(
  (v) => (isPathId(v) ? v : ''),
  (v) => v === '' || isPathId(v),
);

export const textOrNull: Field<string | null> = field(
  (v) => (typeof v === 'string' ? v : null),
  (v) => v === null || typeof v === 'string',
);

export const numberOrNull: Field<number | null> = field(
  (v) => (isFiniteNumber(v) ? v : null),
  (v) => v === null || isFiniteNumber(v),
);

// A list of texts; what is not a text is left out, and a value that is no list is empty.
export const texts: Field<string[]> = field(
  (v) => (Array.isArray(v) ? v.filter((x) => typeof x === 'string') : []),
  (v) => {
    if (!Array.isArray(v)) return false;
    for (const x of v) if (typeof x !== 'string') return false;
    return true;
  },
);

// One of the given values, else the first of them.
export function oneOf<const T extends readonly (string | null)[]>(...values: T): Field<T[number]> {
  const known: readonly unknown[] = values;
  const pick = (v: unknown): T[number] => values[known.indexOf(v)] ?? values[0]!;
  return field(pick, (v) => known.includes(v));
}

// A list of numbers; what is not a finite number is left out, and a value that is no list is empty.
export const numbers: Field<number[]> = field(
  (v) => (Array.isArray(v) ? v.filter(isFiniteNumber) : []),
  (v) => Array.isArray(v) && v.every(isFiniteNumber),
);

// A record of the description's shape, or null when the value is none the description reads.
export function recordOrNull<D extends Fields>(shape: RecordShape<D>): Field<Shape<D> | null> {
  return field(
    (v) => shape.read(v),
    (v) => v === null || shape.holds(v),
  );
}

// A list of records of the description's shape; entries it cannot read are left out.
export function list<D extends Fields>(shape: RecordShape<D>): Field<Shape<D>[]> {
  return field(
    (v) => (Array.isArray(v) ? readEach(shape, v) : []),
    (v) => {
      if (!Array.isArray(v)) return false;
      for (const x of v) if (!shape.holds(x)) return false;
      return true;
    },
  );
}

// The field left out when the answer's value is not of its kind (a missing value included).
export function optional<T>(inner: Field<T>, present: (v: unknown) => boolean): Field<T, true> {
  return {
    read: (v, record) => (present(v) ? inner.read(v, record) : undefined),
    holds: (v) => v === undefined || (present(v) && inner.holds(v)),
    optional: true,
  };
}

// A field the reader always gives (its fallback when the answer's value is not of its kind) but
// that the type leaves optional, for records that the page also builds itself without it (a
// job merged with its live progress).
export const filled = <T>(inner: Field<T>): Field<T, true> => ({ read: inner.read, holds: inner.holds, optional: true });

// The record type of a reader made by `recordShape`.
export type RecordOf<S> = S extends RecordShape<infer D> ? Shape<D> : never;

export interface RecordShape<D extends Fields> {
  // the record, or null when the value is no record or a required key field is not of its kind
  read(value: unknown): Shape<D> | null;
  // whether the value is already the record that `read` would give (fields the description does
  // not name are not looked at); such a record is taken as it is, without a copy
  holds(value: unknown): value is Shape<D>;
}

function readEach<D extends Fields>(shape: RecordShape<D>, values: readonly unknown[]): Shape<D>[] {
  const out: Shape<D>[] = [];
  for (const v of values) {
    if (shape.holds(v)) out.push(v);
    else {
      const read = shape.read(v);
      if (read !== null) out.push(read);
    }
  }
  return out;
}

// The reader of a description. `keys` are the fields without which there is no record (ids):
// a record whose key field is not of its kind is left out rather than given the fallback.
export function recordShape<D extends Fields>(fields: D, keys: readonly (keyof D & string)[] = []): RecordShape<D> {
  const names = Object.keys(fields);
  const checks = names.map((name) => [name, fields[name]!.holds] as const);
  const holds = (value: unknown): value is Shape<D> => {
    if (!isRecord(value)) return false;
    for (const [name, check] of checks) if (!check(value[name])) return false;
    return true;
  };
  return {
    holds,
    read(value) {
      if (!isRecord(value) || !keys.every((key) => fields[key]!.holds(value[key]))) return null;
      const out: LooseRecord = {};
      for (const name of names) {
        const read = fields[name]!.read(value[name], value);
        if (read !== undefined) out[name] = read;
      }
      return holds(out) ? out : null;
    },
  };
}

// The records of a list answer, or null when the value is no list.
export const readList = <D extends Fields>(shape: RecordShape<D>, value: unknown): Shape<D>[] | null =>
  Array.isArray(value) ? readEach(shape, value) : null;

// Reads further entries of a list one slice after the other, as a list answer arrives in them.
export function listReader<D extends Fields>(shape: RecordShape<D>) {
  const out: Shape<D>[] = [];
  return {
    add: (entries: readonly unknown[]) => {
      for (const record of readEach(shape, entries)) out.push(record);
    },
    result: () => out,
  };
}
