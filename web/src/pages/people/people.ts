// What the people page derives from its data: team list, filters, groups, texts and the
// reading of dropped paths and roster file names.
import type { Cluster, Job, Person } from '../../api';
import { firstErrorLine } from '../../api/jobOutcome';

export const maxGroupCards = 30;
export const maxGroupCrops = 8;

const byCharCode = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

// Plain character-code order: capitals before small letters, umlauts after "z".
export function teamList(persons: Person[]): string[] {
  const teams = new Set<string>();
  for (const p of persons) if (typeof p.team === 'string' && p.team !== '') teams.add(p.team);
  return [...teams].sort(byCharCode);
}

// The options of the team filter: the team list, and the chosen team also while no person has
// it any more, so the select shows what filters the grid and "Alle Teams" can be chosen.
export function teamFilterOptions(teams: string[], filter: string): string[] {
  return filter === '' || teams.includes(filter) ? teams : [...teams, filter].sort(byCharCode);
}

// Shown with more than one team, and always while a team is chosen.
export const showTeamFilter = (teams: string[], filter: string) => teams.length > 1 || filter !== '';

export function shownPersons(persons: Person[], filter: string): Person[] {
  return filter === '' ? persons : persons.filter((p) => p.team === filter);
}

export function singleFacesOf(clusters: Cluster[]): { id: number }[] {
  return clusters.find((c) => c.key === 'unknown')?.faces ?? [];
}

export function initials(name: string): string {
  return name
    .split(' ')
    .filter((word) => word !== '')
    .map((word) => [...word][0])
    .slice(0, 2)
    .join('');
}

export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

export function singlesHeading(n: number): string {
  return `Einzelne Gesichter (${n}${n >= 60 ? '+' : ''})`;
}

const dashesToBlank = (text: string) => text.replace(/[_-]+/g, ' ');

// The team of a roster chosen in the file input: its file name without ".csv" / ".txt".
export function rosterTeamFromFileName(fileName: string): string {
  return dashesToBlank(fileName.replace(/\.(csv|txt)$/i, ''));
}

// The team of a dropped roster: its base name without the last extension.
export function rosterTeamFromPath(path: string): string {
  return dashesToBlank(baseName(path).replace(/\.\w+$/, ''));
}

export const teamOr = (teamField: string, fallback: () => string) => teamField.trim() || fallback();

export type LearnSource = { catalog: string } | { folder: string } | { files: string[] };

export type DropAction = { kind: 'roster'; path: string } | { kind: 'learn'; source: LearnSource } | null;

const rosterFile = /\.(csv|txt)$/i;
const pictureFile = /\.(jpe?g|tiff?|dng|arw|cr3|nef|heic)$/i;

// One drop: a roster file wins, else the pictures, else the first path as a folder.
export function dropAction(paths: string[]): DropAction {
  const roster = paths.find((p) => rosterFile.test(p));
  if (roster !== undefined) return { kind: 'roster', path: roster };
  const files = paths.filter((p) => pictureFile.test(p));
  if (files.length > 0) return { kind: 'learn', source: { files } };
  if (paths.length > 0) return { kind: 'learn', source: { folder: paths[0]! } };
  return null;
}

export function learnBody(source: LearnSource, teamField: string): Record<string, unknown> {
  const team = teamField.trim();
  return team === '' ? { ...source } : { ...source, team };
}

export function learnFraction(job: Job): number {
  const total = job.total ?? 0;
  return total ? (job.progress ?? 0) / total : 0.05;
}

export function learnLabel(job: Job): string {
  return job.message || 'Lerne Personen …';
}

// What a learn shows that failed without a text of its own, also a start that names no job.
export const learnFailed = 'Fehler beim Einlesen';

// A failed regrouping without an error text reads like a failed learn, the page's other job.
export const regroupFailed = learnFailed;

// The toast at the end of a learn: the job's result, or its first error line.
export function learnEndToast(job: Job): { msg: string; kind: 'ok' | 'error' } {
  if (job.status === 'done') return { msg: job.message || 'Fertig', kind: 'ok' };
  return { msg: firstErrorLine(job.error, learnFailed), kind: 'error' };
}

export const rosterToast = (stored: number, team: string) => `${stored} Personen gespeichert (${team})`;
