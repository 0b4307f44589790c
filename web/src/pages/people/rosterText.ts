// The text of a roster file. Spreadsheets on Windows often save CSV as Windows-1252, so a file
// that is not valid UTF-8 is read as Windows-1252 instead of turning its umlauts into U+FFFD;
// a leading UTF-8 byte-order mark is dropped.
const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five bytes it leaves undefined
// stand for the control characters of the same number, as browsers read them. Decoded here
// rather than by TextDecoder, which some runtimes read as plain Latin-1.
const cp1252High =
  '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
  '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';

function windows1252(bytes: Uint8Array): string {
  let text = '';
  for (const byte of bytes) text += byte >= 0x80 && byte <= 0x9f ? cp1252High[byte - 0x80] : String.fromCharCode(byte);
  return text;
}

export function rosterText(bytes: Uint8Array): string {
  const hasBom = bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
  const body = hasBom ? bytes.subarray(3) : bytes;
  try {
    return utf8.decode(body);
  } catch {
    return windows1252(body);
  }
}
