// Folder and file choosers of the shell (`plugin:dialog|open`).
import { invoke } from './core';

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  directory?: boolean;
  multiple?: boolean;
  title?: string;
  filters?: DialogFilter[];
}

// The chosen path, the chosen paths, or null when the chooser was cancelled.
export async function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  const chosen = await invoke('plugin:dialog|open', { options });
  if (typeof chosen === 'string') return chosen;
  if (Array.isArray(chosen)) return chosen.filter((p) => typeof p === 'string');
  return null;
}
