import { describe, expect, it } from 'vitest';
import type { ShootImage } from '../../../api';
import { cellFoot, cellSizeFrom, currentPosition, keyEffect, keysOff, keywordLabel, pick, type KeyContext, type Modifiers } from './browse';

const list: ShootImage[] = [10, 11, 12, 13, 14].map((id) => ({ id, filename: `${id}.JPG`, people: [] }));
const none: Modifiers = { meta: false, ctrl: false, shift: false };
const ctrl = { ...none, ctrl: true };
const meta = { ...none, meta: true };
const shift = { ...none, shift: true };
const ids = (s: ReadonlySet<number>) => [...s].sort((a, b) => a - b);

describe('current position', () => {
  it.each([
    [0, 0, 0],
    [3, 0, 0],
    [3, 5, 3],
    [7, 5, 4],
    [4, 4, 3],
  ])('index %i in a list of %i is %i', (index, n, position) => expect(currentPosition(index, n)).toBe(position));
});

describe('picking', () => {
  it.each<[string, number[], number, number, Modifiers, number, number[], number]>([
    // name, picks, anchor, current, modifiers, clicked, picks after, anchor after
    ['Ctrl on the current picture with nothing picked leaves nothing', [], 0, 2, ctrl, 2, [], 2],
    ['Cmd on another picture seeds with the current one', [], 0, 1, meta, 3, [11, 13], 3],
    ['Ctrl toggles a picked picture off', [11, 13], 3, 3, ctrl, 1, [13], 1],
    ['Ctrl adds to existing picks without the current one', [14], 4, 0, ctrl, 2, [12, 14], 2],
    ['Shift first picks from the first picture', [], 0, 0, shift, 3, [10, 11, 12, 13], 0],
    ['Shift picks backwards from the anchor and replaces', [10], 3, 3, shift, 1, [11, 12, 13], 3],
    ['Shift with an anchor beyond the list stops at its end', [], 9, 0, shift, 2, [12, 13, 14], 9],
    ['a plain click empties the picks', [10, 11], 1, 1, none, 4, [], 4],
  ])('%s', (_, picks, anchor, current, mods, clicked, after, anchorAfter) => {
    const next = pick({ picks: new Set(picks), anchor }, clicked, mods, list, current);
    expect(ids(next.picks)).toEqual(after);
    expect(next.anchor).toBe(anchorAfter);
  });

  it('a double click with Ctrl toggles twice and ends with the picks it had', () => {
    const start = { picks: new Set([10, 14]), anchor: 0 };
    const once = pick(start, 2, ctrl, list, 0);
    const twice = pick(once, 2, ctrl, list, 2);
    expect(ids(twice.picks)).toEqual([10, 14]);
  });

  it('Ctrl with an empty list picks nothing', () => {
    expect(ids(pick({ picks: new Set(), anchor: 0 }, 0, ctrl, [], 0).picks)).toEqual([]);
  });
});

describe('keys', () => {
  const ctx = (over: Partial<KeyContext> = {}): KeyContext => ({
    loupe: false,
    position: 2,
    count: 10,
    columns: 4,
    hasPicks: false,
    ...over,
  });
  const key = (k: string, mods: { meta?: boolean; ctrl?: boolean } = {}) => ({ key: k, meta: false, ctrl: false, ...mods });

  it.each<[string, ReturnType<typeof key>, Partial<KeyContext>, ReturnType<typeof keyEffect>]>([
    ['→ moves one on', key('ArrowRight'), {}, { kind: 'move', index: 3 }],
    ['→ stays at the last', key('ArrowRight'), { position: 9 }, { kind: 'move', index: 9 }],
    ['← stays at 0', key('ArrowLeft'), { position: 0 }, { kind: 'move', index: 0 }],
    ['↓ moves a row', key('ArrowDown'), {}, { kind: 'move', index: 6 }],
    ['↓ stops at the last', key('ArrowDown'), { position: 8 }, { kind: 'move', index: 9 }],
    ['↑ stops at 0', key('ArrowUp'), {}, { kind: 'move', index: 0 }],
    ['↓ does nothing in the loupe', key('ArrowDown'), { loupe: true }, { kind: 'none' }],
    ['↑ does nothing in the loupe', key('ArrowUp'), { loupe: true }, { kind: 'none' }],
    ['Shift-→ moves as →', { ...key('ArrowRight'), ctrl: true }, {}, { kind: 'move', index: 3 }],
    ['Enter opens the loupe', key('Enter'), {}, { kind: 'loupe', on: true }],
    ['E closes the loupe', key('E'), { loupe: true }, { kind: 'loupe', on: false }],
    ['g turns the loupe off', key('g'), { loupe: true }, { kind: 'loupe', on: false }],
    ['Escape with picks clears them', key('Escape'), { loupe: true, hasPicks: true }, { kind: 'clearPicks' }],
    ['Escape without picks turns the loupe off', key('Escape'), { loupe: true }, { kind: 'loupe', on: false }],
    ['Ctrl-a picks all', key('a', { ctrl: true }), {}, { kind: 'pickAll' }],
    ['Cmd-A picks all', key('A', { meta: true }), {}, { kind: 'pickAll' }],
    ['Ctrl-a does nothing in the loupe', key('a', { ctrl: true }), { loupe: true }, { kind: 'none' }],
    ['a alone does nothing', key('a'), {}, { kind: 'none' }],
    ['Space does nothing', key(' '), {}, { kind: 'none' }],
  ])('%s', (_, input, over, effect) => expect(keyEffect(input, ctx(over))).toEqual(effect));

  it.each<[string | undefined, boolean, number, boolean]>([
    ['INPUT', false, 5, true],
    ['SELECT', false, 5, true],
    ['TEXTAREA', false, 5, true],
    ['BUTTON', false, 5, false],
    [undefined, false, 5, false],
    ['DIV', true, 5, true],
    ['DIV', false, 0, true],
  ])('target %s, panel or dialog %s, %i pictures: keys off %s', (tag, blocked, count, off) =>
    expect(keysOff(tag, blocked, count)).toBe(off),
  );
});

describe('cell size', () => {
  it.each([
    ['210', 210],
    ['130', 130],
    ['420', 420],
    ['300', 300],
    ['129', 210],
    ['421', 210],
    ['2.5e2', 250],
    ['abc', 210],
    ['', 210],
  ])('stored %s gives %i', (text, size) => expect(cellSizeFrom(text)).toBe(size));
});

describe('cell texts', () => {
  it.each<[string[] | undefined, { text: string; title: string } | null]>([
    [undefined, null],
    [[], null],
    [['Jubel'], { text: 'Jubel', title: 'Jubel' }],
    [['Jubel', 'Block', 'Fans'], { text: 'Jubel +2', title: 'Jubel, Block, Fans' }],
  ])('keyword label of %o', (keywords, label) => expect(keywordLabel(keywords)).toEqual(label));

  it.each<[Partial<ShootImage>, string, string]>([
    [{ people: ['Mia', 'Lea'], faces: 0 }, 'cell-names', 'Mia, Lea'],
    [{ people: [], faces: 1 }, 'cell-who', '1 Gesicht ohne Namen'],
    [{ people: [], faces: 3 }, 'cell-who', '3 Gesichter ohne Namen'],
    [{ people: [] }, 'cell-who', 'keine Person'],
  ])('foot of %o', (fields, className, text) =>
    expect(cellFoot({ id: 1, filename: 'a', people: [], ...fields })).toEqual({ className, text }),
  );
});
