// Request paths and image addresses built from backend data. Every value put into a path goes
// through `apiPath`, which encodes it, so an id holding "/", "?" or "#" stays inside its own
// segment and can never reach another endpoint.
import { isFiniteNumber } from './loose';

export type PathValue = string | number;

// A lone surrogate cannot be written as UTF-8; it is sent as U+FFFD instead of failing.
const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// UTF-8, every character except letters, digits and - _ . ! ~ * ' ( ) percent-encoded.
export function encodeQueryComponent(text: string): string {
  return encodeURIComponent(text.replace(loneSurrogate, '\uFFFD'));
}

// A value that can name a resource in a path. The address resolves an empty segment, "." and
// ".." (encoded or not) away, so those are no ids.
export const isPathId = (v: unknown): v is PathValue => isFiniteNumber(v) || (typeof v === 'string' && v !== '' && v !== '.' && v !== '..');

function segment(value: unknown): string {
  if (!isPathId(value)) throw new Error(`Ungültige Kennung: ${JSON.stringify(value) ?? String(value)}`);
  return encodeQueryComponent(String(value));
}

function queryValue(value: unknown): string {
  if (typeof value !== 'string' && !isFiniteNumber(value)) throw new Error(`Ungültiger Wert: ${String(value)}`);
  return encodeQueryComponent(String(value));
}

// apiPath`/api/images/${id}/faces`: each value becomes one encoded path segment, or, after the
// "?", one encoded query value. A value that is no id fails with an error instead of
// becoming a request to somewhere else.
export function apiPath(parts: TemplateStringsArray, ...values: PathValue[]): string {
  let path = parts[0] ?? '';
  let inQuery = path.includes('?');
  values.forEach((value, i) => {
    path += (inQuery ? queryValue : segment)(value);
    const next = parts[i + 1] ?? '';
    inQuery ||= next.includes('?');
    path += next;
  });
  return path;
}
