// A JSON array's text cut between its entries into slices, each the text of an array of some of
// the entries, so that a list of hundreds of thousands of records is parsed a slice at a time.
// The slices hold every entry once, in order; a text that is no valid array makes a slice fail
// to parse (or the cutting fail) with a syntax error, as parsing the whole text would.

const sliceChars = 256 * 1024;

const isSpace = (c: number) => c === 0x20 || c === 0x0a || c === 0x0d || c === 0x09;

const blank = (text: string, from: number, to: number) => {
  for (let i = from; i < to; i++) if (!isSpace(text.charCodeAt(i))) return false;
  return true;
};

// The slices of the array the text holds, or null when its first character (after blanks) does
// not begin an array. Each slice is cut only once the text before it has been looked at, so the
// work of cutting is spread over the slices too.
export function jsonArraySlices(text: string, size = sliceChars): Iterable<string> | null {
  let start = 0;
  while (start < text.length && isSpace(text.charCodeAt(start))) start++;
  if (text.charCodeAt(start) !== 0x5b) return null;
  return cut(text, start + 1, size);
}

function* cut(text: string, first: number, size: number): Generator<string> {
  let from = first;
  let depth = 0;
  let i = first;
  for (;;) {
    if (i >= text.length) throw new SyntaxError('Unterminated JSON array');
    const c = text.charCodeAt(i);
    if (c === 0x22) {
      i = stringEnd(text, i);
    } else if (c === 0x5b || c === 0x7b) {
      depth++;
    } else if (c === 0x5d || c === 0x7d) {
      if (depth === 0) break;
      depth--;
    } else if (c === 0x2c && depth === 0 && i - from >= size) {
      // an entry ends here; a slice of no entry (",," or "[,") is no array of entries
      if (blank(text, from, i)) throw new SyntaxError('Unexpected token , in JSON array');
      yield `[${text.slice(from, i)}]`;
      from = i + 1;
    }
    i++;
  }
  if (text.charCodeAt(i) !== 0x5d) throw new SyntaxError('Unexpected token } in JSON array');
  if (!blank(text, i + 1, text.length)) throw new SyntaxError('Unexpected text after the JSON array');
  // the last slice; the whole array may be empty, but a slice after a comma may not
  if (!blank(text, from, i) || from === first) yield `[${text.slice(from, i)}]`;
  else throw new SyntaxError('Unexpected token ] in JSON array');
}

// The index of the quote that ends the string beginning at `open`.
function stringEnd(text: string, open: number): number {
  let at = open;
  for (;;) {
    at = text.indexOf('"', at + 1);
    if (at < 0) throw new SyntaxError('Unterminated string in JSON');
    let backslashes = 0;
    while (text.charCodeAt(at - 1 - backslashes) === 0x5c) backslashes++;
    if (backslashes % 2 === 0) return at;
  }
}
