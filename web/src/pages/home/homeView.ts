// What the home page derives from its state: names, texts with numbers, the import body and
// the address of a folder's picture count.
import { apiPath, type Shoot } from '../../api';

// The last non-empty part of a path split at "/" and at "\".
export function folderName(folder: string): string {
  const parts = folder.split(/[\\/]/).filter((part) => part !== '');
  return parts[parts.length - 1] ?? '';
}

export const importInfoPath = (folder: string) => apiPath`/api/import/info?folder=${folder}`;

export function folderLine(folder: string, count: number | null): string {
  return count === null ? folder : `${folder} · ${count} Bilder`;
}

export const emptyDropTitle = (desktop: boolean) => (desktop ? 'Ordner hierher ziehen' : 'Ordner wählen');

export function toggleTeam(selected: readonly string[], team: string): string[] {
  return selected.includes(team) ? selected.filter((t) => t !== team) : [...selected, team];
}

export function importBody(folder: string, teams: readonly string[]) {
  return { folder, teams: [...teams], mode: 'people' as const };
}

export function shootMeta(shoot: Pick<Shoot, 'n' | 'job'>): string {
  const status = shoot.job?.status;
  return status === 'running' || status === 'queued' ? 'wird erkannt …' : `${shoot.n} Bilder`;
}

// The new shoot of an import answer; without a numeric `shoot_id` the import counts as failed,
// so the page never opens a shoot it cannot name.
export function importedShootId(answer: unknown): number | null {
  if (answer === null || typeof answer !== 'object') return null;
  const id = (answer as { shoot_id?: unknown }).shoot_id;
  return typeof id === 'number' && Number.isFinite(id) ? id : null;
}

export const importWithoutShoot = 'Import fehlgeschlagen: Die Antwort nennt keinen Shoot.';

// The count of an import-info answer, or null when the answer does not carry one.
export function readCount(info: unknown): number | null {
  if (info === null || typeof info !== 'object') return null;
  const count = (info as { count?: unknown }).count;
  return typeof count === 'number' ? count : null;
}
