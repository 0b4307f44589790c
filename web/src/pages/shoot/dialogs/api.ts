// The calls of the save and sync dialogs: the two ways of saving names, the exchange with a
// Lightroom catalog, and handing a folder to Lightroom.
import { apiClient, apiPath, done, startJob, type JobId } from '../../../api';
import type { SaveMode } from './dialogView';

export interface SaveChoices {
  mode: SaveMode;
  template: string;
  target: string;
  peopleOnly: boolean;
}

export function saveRequest(shootId: number, form: SaveChoices): { path: string; body: Record<string, unknown> } {
  if (form.mode === 'catalog') {
    return {
      path: apiPath`/api/shoots/${shootId}/export`,
      body: {
        target: form.target,
        formats: ['xmp', 'catalog'],
        copy_mode: 'hardlink',
        include_rejected: true,
        template: form.template,
      },
    };
  }
  return {
    path: apiPath`/api/shoots/${shootId}/tag-export`,
    body: { target: form.target, only_with_people: form.peopleOnly, inplace: form.mode === 'inplace' },
  };
}

// What a failed save or sync shows when its job says nothing; also a start that names no job.
export const saveFailed = 'Speichern fehlgeschlagen';
export const syncFailed = 'Abgleich fehlgeschlagen';

export function startSave(shootId: number, form: SaveChoices): Promise<JobId> {
  const { path, body } = saveRequest(shootId, form);
  return startJob(apiClient.post(path, body), saveFailed);
}

export type SyncDirection = 'pull' | 'push';

// "pull": names and keywords from the catalog into the shoot; "push": the other way.
export const startSync = (shootId: number, direction: SyncDirection, catalog: string): Promise<JobId> =>
  startJob(apiClient.post(apiPath`/api/shoots/${shootId}/lightroom/${direction}`, { catalog }), syncFailed);

export const openInLightroom = (path: string) => done(apiClient.post('/api/lightroom/open', { path }));
