// The calls that only the home page makes, each with the reader of its answer: a folder's
// picture count, the import of a folder as a new shoot, and the removal of a shoot.
import { apiClient, apiPath, done, isFiniteNumber, isRecord, readAnswer } from '../../api';

export const importInfoPath = (folder: string) => apiPath`/api/import/info?folder=${folder}`;

// The count of an import-info answer, or null when the answer does not carry one.
export const readCount = (info: unknown): number | null => (isRecord(info) && typeof info.count === 'number' ? info.count : null);

export const fetchFolderCount = (folder: string): Promise<number> => readAnswer(apiClient.get(importInfoPath(folder)), readCount);

export function importBody(folder: string, teams: readonly string[]) {
  return { folder, teams: [...teams], mode: 'people' as const };
}

// The new shoot of an import answer; without a numeric `shoot_id` the import counts as failed,
// so the page never opens a shoot it cannot name.
export const importedShootId = (answer: unknown): number | null =>
  isRecord(answer) && isFiniteNumber(answer.shoot_id) ? answer.shoot_id : null;

export const importWithoutShoot = 'Import fehlgeschlagen: Die Antwort nennt keinen Shoot.';

// Imports the folder as a new shoot with people recognition; gives the new shoot's id.
export async function importShoot(folder: string, teams: readonly string[]): Promise<number> {
  const id = importedShootId(await apiClient.post('/api/shoots/import', importBody(folder, teams)));
  if (id === null) throw new Error(importWithoutShoot);
  return id;
}

export const removeShoot = (id: number) => done(apiClient.del(apiPath`/api/shoots/${id}`));
