// What the settings page derives from the settings object, and how a change builds the next one.
import { isRecord, type LooseRecord } from '../../api';
import type { SectionName, Settings } from './types';

// A section as the page reads it; a missing one reads as empty rather than breaking the page.
export function section(settings: Settings, name: SectionName): LooseRecord {
  const value = settings[name];
  return isRecord(value) ? value : {};
}

// A copy of the object whose section is a copy of the old one with the changed fields.
export function withSection(settings: Settings, name: SectionName, fields: LooseRecord): Settings {
  return { ...settings, [name]: { ...section(settings, name), ...fields } };
}

export const denoiseOptions = [
  ['lightroom', 'Lightroom rechnet'],
  ['local', 'Fotivela'],
  ['mark', 'Nur markieren'],
] as const;

export const punchOptions = [
  [0, 'wie gelernt'],
  [0.6, 'etwas'],
  [1, 'knackig'],
  [1.5, 'kräftig'],
] as const;

export const fadeOptions = [
  [0, 'aus'],
  [0.6, 'leicht'],
  [1, 'normal'],
  [1.4, 'stark'],
] as const;

export const faceBackendOptions = [
  ['auto', 'Automatisch'],
  ['insightface', 'InsightFace'],
  ['yunet', 'YuNet (kommerziell ok)'],
] as const;

// The gradient row shows its strength while the gradient is on, else "aus".
export function fadeChoice(develop: LooseRecord): unknown {
  return develop.bottom_fade === true ? develop.bottom_fade_strength : 0;
}

export function fadeFields(choice: number): { bottom_fade: boolean; bottom_fade_strength: number } {
  return choice > 0 ? { bottom_fade: true, bottom_fade_strength: choice } : { bottom_fade: false, bottom_fade_strength: 1 };
}

export const consistencyOn = (develop: LooseRecord) => typeof develop.shoot_consistency === 'number' && develop.shoot_consistency > 0;

export const consistencyValue = (on: boolean) => (on ? 0.6 : 0);

export const rejectOn = (culling: LooseRecord) => culling.reject_rating === 1;

export const rejectValue = (on: boolean) => (on ? 1 : 0);

export function parseShirtWords(text: string): string[] {
  return text
    .split(',')
    .map((word) => word.trim())
    .filter((word) => word !== '');
}

export function joinShirtWords(words: unknown): string {
  return Array.isArray(words) ? words.join(', ') : '';
}

export const shirtWordsPlaceholder = 'z. B. RAIFFEISEN, MIGROS';

export const licenceMark = (commercialOk: unknown) => (commercialOk === true ? '✓' : '⚠\uFE0E');
