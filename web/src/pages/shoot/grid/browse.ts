// The browsing view's rules as pure functions: the current position, picking, the keys, the
// cell size and the texts of a cell.
import type { ShootImage } from '../../../api';

export interface Modifiers {
  meta: boolean;
  ctrl: boolean;
  shift: boolean;
}

export interface PickState {
  picks: ReadonlySet<number>;
  anchor: number;
}

export const cellSizeKey = 'fotivela.cell';
export const cellSizeMin = 130;
export const cellSizeMax = 420;
export const cellSizeDefault = 210;

// The stored text as a number; anything the slider could not have stored gives the default.
export function cellSizeFrom(text: string): number {
  const n = Number(text);
  return Number.isInteger(n) && n >= cellSizeMin && n <= cellSizeMax ? n : cellSizeDefault;
}

export const currentPosition = (index: number, n: number) => Math.min(index, Math.max(0, n - 1));

export function pick(state: PickState, position: number, mods: Modifiers, list: readonly ShootImage[], current: number): PickState {
  if (mods.meta || mods.ctrl) {
    const seed = list[current];
    const picks = new Set(state.picks.size > 0 ? state.picks : seed !== undefined ? [seed.id] : []);
    const clicked = list[position];
    if (clicked !== undefined) {
      if (picks.has(clicked.id)) picks.delete(clicked.id);
      else picks.add(clicked.id);
    }
    return { picks, anchor: position };
  }
  if (mods.shift) {
    const from = Math.min(state.anchor, position);
    const to = Math.max(state.anchor, position);
    return { picks: new Set(list.slice(from, to + 1).map((p) => p.id)), anchor: state.anchor };
  }
  return { picks: new Set(), anchor: position };
}

export interface KeyContext {
  loupe: boolean;
  position: number;
  count: number;
  columns: number;
  hasPicks: boolean;
}

export interface KeyInput {
  key: string;
  meta: boolean;
  ctrl: boolean;
}

export type KeyEffect =
  { kind: 'none' } | { kind: 'pickAll' } | { kind: 'clearPicks' } | { kind: 'move'; index: number } | { kind: 'loupe'; on: boolean };

// What one key does; every effect other than 'none' prevents the key's default action.
export function keyEffect(input: KeyInput, ctx: KeyContext): KeyEffect {
  const last = ctx.count - 1;
  const { key } = input;
  const { loupe, position } = ctx;
  if ((input.meta || input.ctrl) && (key === 'a' || key === 'A')) return loupe ? { kind: 'none' } : { kind: 'pickAll' };
  if (key === 'Escape' && ctx.hasPicks) return { kind: 'clearPicks' };
  switch (key) {
    case 'ArrowRight':
      return { kind: 'move', index: Math.min(position + 1, last) };
    case 'ArrowLeft':
      return { kind: 'move', index: Math.max(position - 1, 0) };
    case 'ArrowDown':
      return loupe ? { kind: 'none' } : { kind: 'move', index: Math.min(position + ctx.columns, last) };
    case 'ArrowUp':
      return loupe ? { kind: 'none' } : { kind: 'move', index: Math.max(position - ctx.columns, 0) };
    case 'Enter':
    case 'e':
    case 'E':
      return { kind: 'loupe', on: !loupe };
    case 'g':
    case 'G':
    case 'Escape':
      return { kind: 'loupe', on: false };
    default:
      return { kind: 'none' };
  }
}

const typingTags = new Set(['INPUT', 'SELECT', 'TEXTAREA']);

export function keysOff(targetTag: string | undefined, panelOrDialogOpen: boolean, count: number): boolean {
  return (targetTag !== undefined && typingTags.has(targetTag)) || panelOrDialogOpen || count === 0;
}

export function keywordLabel(keywords: readonly string[] | undefined): { text: string; title: string } | null {
  if (keywords === undefined || keywords.length === 0) return null;
  const text = keywords.length === 1 ? keywords[0]! : `${keywords[0]} +${keywords.length - 1}`;
  return { text, title: keywords.join(', ') };
}

export function cellFoot(image: ShootImage): { className: 'cell-names' | 'cell-who'; text: string } {
  if (image.people.length > 0) return { className: 'cell-names', text: image.people.join(', ') };
  const faces = typeof image.faces === 'number' ? image.faces : 0;
  if (faces > 0) return { className: 'cell-who', text: `${faces} ${faces === 1 ? 'Gesicht' : 'Gesichter'} ohne Namen` };
  return { className: 'cell-who', text: 'keine Person' };
}
