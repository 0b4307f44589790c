// What the home page derives from its state: names, texts with numbers and the team choice.
import type { Shoot } from '../../api';

// The last non-empty part of a path split at "/" and at "\".
export function folderName(folder: string): string {
  const parts = folder.split(/[\\/]/).filter((part) => part !== '');
  return parts[parts.length - 1] ?? '';
}

export function folderLine(folder: string, count: number | null): string {
  return count === null ? folder : `${folder} · ${count} Bilder`;
}

export const emptyDropTitle = (desktop: boolean) => (desktop ? 'Ordner hierher ziehen' : 'Ordner wählen');

export function toggleTeam(selected: readonly string[], team: string): string[] {
  return selected.includes(team) ? selected.filter((t) => t !== team) : [...selected, team];
}

export function shootMeta(shoot: Pick<Shoot, 'n' | 'job'>): string {
  const status = shoot.job?.status;
  return status === 'running' || status === 'queued' ? 'wird erkannt …' : `${shoot.n} Bilder`;
}
