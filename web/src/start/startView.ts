// What the start screen shows, derived from the shell's status and the failed probes.
import type { SetupStatus } from '../api';

export const initialStatus: SetupStatus = { stage: 'Starte', message: '', progress: 0, done: false, error: false };

export type StartView = 'failure' | 'setup' | 'waiting';

export function startView(status: SetupStatus): StartView {
  if (status.error) return 'failure';
  if (status.stage !== 'Starte' && status.stage !== 'bereit') return 'setup';
  return 'waiting';
}

export const serveHintAfter = 20;
export const logHintAfter = 60;

export function showServeHint(desktop: boolean, failedProbes: number): boolean {
  return !desktop && failedProbes > serveHintAfter;
}

export function showLogHint(desktop: boolean, failedProbes: number): boolean {
  return desktop && failedProbes > logHintAfter;
}

export function setupBarWidth(progress: number): string {
  return `${Math.round(progress * 100) || 0}%`;
}

// The shell keeps its logs in "Fotivela/logs" under the user's application-data folder.
export function logFolder(appData: string | null): string {
  if (appData === null) return '%APPDATA%\\Fotivela\\logs';
  const sep = appData.includes('\\') && !appData.includes('/') ? '\\' : '/';
  const base = appData === '' ? '' : appData.endsWith(sep) ? appData : appData + sep;
  return `${base}Fotivela${sep}logs`;
}

export function backendLogPath(appData: string | null): string {
  const folder = logFolder(appData);
  return folder + (folder.includes('/') ? '/' : '\\') + 'backend.log';
}
