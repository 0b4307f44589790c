// What the save and sync dialogs work out: the default root, the target, the progress, the
// texts of an outcome and the entries of the catalog select.
import type { Job } from '../../../api';

export type SaveMode = 'inplace' | 'copy' | 'catalog';

export const saveModes: readonly SaveMode[] = ['inplace', 'copy', 'catalog'];

export const storedKeys = {
  mode: 'fotivela.tagMode',
  template: 'fotivela.lrTemplate',
  root: 'fotivela.tagRoot',
  catalog: 'fotivela.lrCatalog',
} as const;

// A stored mode from an older or foreign value falls back to the default.
export const readMode = (stored: string): SaveMode => saveModes.find((mode) => mode === stored) ?? 'inplace';

// The shoot folder without its last component ("/" and "\" both separate); a folder without
// one, such as a drive root, stays whole. A shoot without a folder has no default root.
export const defaultRoot = (folder: unknown): string => (typeof folder === 'string' ? folder.replace(/[\\/][^\\/]+[\\/]?$/, '') : '');

export const defaultFolderName = (shootName: string): string => `${shootName} – mit Namen`;

// The root joined with the new folder's name with "/", which Windows accepts as well.
export function saveTarget(root: string, folderName: string): string {
  const name = folderName.trim();
  if (name === '') return root;
  return `${root.replace(/\/$/, '')}/${name}`;
}

export const lastComponent = (target: string): string => target.slice(Math.max(target.lastIndexOf('/'), target.lastIndexOf('\\')) + 1);

export const saveDisabled = (mode: SaveMode, template: string): boolean => mode === 'catalog' && template === '';

export const jobFraction = (job: Job): number =>
  typeof job.total === 'number' && job.total !== 0 && typeof job.progress === 'number' ? job.progress / job.total : 0;

// The backend ends its message with " -> " and the written path; the summary is enough here.
export function saveResultText(message: Job['message']): string {
  if (message === undefined || message === null) return '';
  const cut = message.indexOf(' -> ');
  return cut < 0 ? message : message.slice(0, cut);
}

export const syncResultText = (message: Job['message']): string => message ?? 'Fertig';

// The select's entries: a chosen catalog the backend does not know comes first, the
// placeholder only while nothing is chosen.
export function catalogOptions(chosen: string, known: string[]): { value: string; text: string }[] {
  const options = known.map((path) => ({ value: path, text: path }));
  if (chosen !== '' && !known.includes(chosen)) options.unshift({ value: chosen, text: chosen });
  if (chosen === '') options.push({ value: '', text: '– Katalog wählen –' });
  return options;
}
