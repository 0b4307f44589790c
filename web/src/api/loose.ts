// Reading the backend's answers without trusting their shape, and the text of a failure. A
// field of the wrong type reads as missing.

export type LooseRecord = Record<string, unknown>;

export const isRecord = (v: unknown): v is LooseRecord => v !== null && typeof v === 'object' && !Array.isArray(v);

export const isFiniteNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export const textOr = <T>(v: unknown, missing: T): string | T => (typeof v === 'string' ? v : missing);

export const numberOr = <T>(v: unknown, missing: T): number | T => (isFiniteNumber(v) ? v : missing);

// The texts of a list; anything else in it is left out, and a value that is no list is empty.
export const textList = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x) => typeof x === 'string') : []);

// The records of a list, or null when the value is no list.
export const recordList = (v: unknown): LooseRecord[] | null => (Array.isArray(v) ? v.filter(isRecord) : null);

// The records of a list whose field `key` is a finite number (an id), or null when the value is
// no list.
export const idRecords = <K extends string>(v: unknown, key: K): (LooseRecord & Record<K, number>)[] | null =>
  recordList(v)?.filter((r): r is LooseRecord & Record<K, number> => isFiniteNumber(r[key])) ?? null;

// Whether the record holds `value` in its field `key`; a union of records is narrowed to those
// of its members whose field is of that value's type.
export const hasValue = <R extends object, K extends keyof R, const V extends R[K]>(
  record: R,
  key: K,
  value: V,
): record is Extract<R, Record<K, V>> => record[key] === value;

// What a toast shows of a failed call or wait.
export const errorText = (err: unknown): string => (err instanceof Error ? err.message : String(err));
