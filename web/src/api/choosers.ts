// Folder and file choosers: the shell's dialogs, or a text prompt in a plain browser.
import { isDesktop, loadDialog } from './env';

function promptPath(title: string): string | null {
  const entered = window.prompt(`${title} – Pfad eingeben`, '');
  return entered ? entered : null;
}

const single = (result: string | string[] | null): string | null => (typeof result === 'string' ? result : null);

export async function pickFolder(title = 'Ordner wählen'): Promise<string | null> {
  if (!isDesktop) return promptPath(title);
  const { open } = await loadDialog();
  return single(await open({ directory: true, multiple: false, title }));
}

export async function pickFile(extensions: string[], title = 'Datei wählen'): Promise<string | null> {
  if (!isDesktop) return promptPath(title);
  const { open } = await loadDialog();
  return single(await open({ multiple: false, title, filters: [{ name: extensions.join(', '), extensions }] }));
}
