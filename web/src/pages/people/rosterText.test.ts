import { describe, expect, it } from 'vitest';
import { rosterText } from './rosterText';

const bom = [0xef, 0xbb, 0xbf];
const utf8 = (text: string) => [...new TextEncoder().encode(text)];
// "Müller;7\nJosé Ñúñez;10 €" as Windows-1252 writes it.
const cp1252 = [
  0x4d, 0xfc, 0x6c, 0x6c, 0x65, 0x72, 0x3b, 0x37, 0x0a, 0x4a, 0x6f, 0x73, 0xe9, 0x20, 0xd1, 0xfa, 0xf1, 0x65, 0x7a, 0x3b, 0x31, 0x30, 0x20,
  0x80,
];
const text = 'Müller;7\nJosé Ñúñez;10 €';

describe('roster text', () => {
  it.each([
    ['UTF-8', utf8(text), text],
    ['UTF-8 with a byte-order mark', [...bom, ...utf8(text)], text],
    ['Windows-1252', cp1252, text],
    ['Windows-1252 after a byte-order mark', [...bom, ...cp1252], text],
    ['ASCII', utf8('Udo Beispiel;7\n'), 'Udo Beispiel;7\n'],
    ['a byte-order mark alone', bom, ''],
    ['nothing', [], ''],
    ['a byte-order mark inside the text, kept', utf8('a\uFEFFb'), 'a\uFEFFb'],
    ['Windows-1252 in 0x80-0x9F, undefined bytes included', [0x80, 0x81, 0x8a, 0x9c, 0x9f, 0xa0, 0xff], '€\u0081Šœ\u0178\u00a0ÿ'],
  ])('%s', (_, bytes, expected) => expect(rosterText(new Uint8Array(bytes))).toBe(expected));
});
