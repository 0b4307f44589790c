// What the keyword panel derives from its answers: the order of its list, the texts with
// numbers, the search rules and the review's outcome.
import { isFiniteNumber as isNumber, isRecord, type Job } from '../../../api';
import { lastErrorLine } from '../../../api/jobOutcome';

// A keyword of one shoot as GET "/api/shoots/{id}/keywords" lists it.
export interface ShootKeyword {
  id: number;
  name: string;
  prompt: string | null;
  assigned: number;
  suggested: number;
  n: number;
}

const count = (v: unknown) => (isNumber(v) ? v : 0);

// Entries without a numeric id are left out; missing counts count as 0.
export function readShootKeywords(value: unknown): ShootKeyword[] | null {
  if (!Array.isArray(value)) return null;
  return value
    .filter(isRecord)
    .filter((k) => isNumber(k.id))
    .map((k) => ({
      id: k.id as number,
      name: typeof k.name === 'string' ? k.name : '',
      prompt: typeof k.prompt === 'string' ? k.prompt : null,
      assigned: count(k.assigned),
      suggested: count(k.suggested),
      n: count(k.n),
    }));
}

// The picture ids of the suggestion list, in the answer's order.
export function readSuggestions(value: unknown): number[] | null {
  if (!Array.isArray(value)) return null;
  return value.filter(isRecord).flatMap((s) => (isNumber(s.image_id) ? [s.image_id] : []));
}

// The names of the ready-made lists: the keys of `themes`, in the answer's order.
export function themeNames(value: unknown): string[] | null {
  if (!isRecord(value) || !isRecord(value.themes)) return null;
  return Object.keys(value.themes);
}

const isUsed = (k: ShootKeyword) => k.assigned + k.suggested > 0;

// Used keywords first, then the others; within each group by name in the locale's collation.
// Array sort is stable, so names that compare equal keep the answer's order.
export function sortShootKeywords(list: readonly ShootKeyword[], collator: Intl.Collator = new Intl.Collator()): ShootKeyword[] {
  return [...list].sort((a, b) => Number(isUsed(b)) - Number(isUsed(a)) || collator.compare(a.name, b.name));
}

export const hasPrompt = (k: ShootKeyword) => k.prompt !== null && k.prompt !== '';

// A search needs a description or at least one picture given the keyword by hand.
export const canSearch = (k: ShootKeyword) => hasPrompt(k) || k.n !== 0;

export const searchTooltip = (k: ShootKeyword) =>
  canSearch(k) ? 'Passende Bilder in diesem Shoot suchen' : 'Zuerst eine Beschreibung eingeben oder ein paar Bilder von Hand zuordnen';

export const assignedText = (assigned: number) => `${assigned} ${assigned === 1 ? 'Bild' : 'Bilder'}`;

// The error of an ended search job: its last line with text.
export const searchFailure = (job: Job): string => lastErrorLine(job.error, 'Suche fehlgeschlagen');

export const noMatchToast = (name: string) => `Keine passenden Bilder für „${name}“ gefunden`;
export const themeToast = (key: string) => `Liste „${key}“ hinzugefügt`;
export const reviewTitle = (name: string, count: number) => `„${name}“ – ${count} Vorschläge`;
export const reviewToast = (name: string, accepted: number) => `„${name}“: ${accepted} Bilder übernommen`;

// Accepted and rejected picture ids, each in the suggestions' order.
export function splitReview(suggestions: readonly number[], rejected: ReadonlySet<number>) {
  return {
    accepted: suggestions.filter((id) => !rejected.has(id)),
    rejected: suggestions.filter((id) => rejected.has(id)),
  };
}
