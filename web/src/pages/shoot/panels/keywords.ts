// What the keyword panel derives from its answers: the order of its list, the texts with
// numbers, the search rules and the review's outcome.
import type { Job } from '../../../api';
import { lastErrorLine } from '../../../api/jobOutcome';
import { searchFailed, type ShootKeyword } from './api';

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
export const searchFailure = (job: Job): string => lastErrorLine(job.error, searchFailed);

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
