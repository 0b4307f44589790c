// The web view's drag-and-drop events: the four shell events folded into one handler, and the
// reading of a file that was dropped on the window.
import { invoke } from './core';
import { listen, type UnlistenFn } from './event';

export interface DragDropPayload {
  type: 'enter' | 'over' | 'drop' | 'leave';
  paths?: string[];
  position?: { x: number; y: number };
}

export interface DragDropEvent {
  payload: DragDropPayload;
}

interface RawDrag {
  paths?: string[];
  position?: { x: number; y: number };
}

const kinds = [
  ['fotivela://drag-enter', 'enter'],
  ['fotivela://drag-over', 'over'],
  ['fotivela://drag-drop', 'drop'],
  ['fotivela://drag-leave', 'leave'],
] as const;

async function onDragDropEvent(handler: (e: DragDropEvent) => void): Promise<UnlistenFn> {
  const stops: UnlistenFn[] = [];
  try {
    for (const [event, type] of kinds) {
      stops.push(
        await listen<RawDrag | null>(event, (e) => {
          const raw = e.payload ?? {};
          handler({ payload: { type, paths: raw.paths, position: raw.position } });
        }),
      );
    }
  } catch (err) {
    stops.forEach((stop) => stop());
    throw err;
  }
  return () => stops.forEach((stop) => stop());
}

// The bytes of a file from one of the window's recent drops; the shell refuses every other path.
async function readDroppedFile(path: string): Promise<Uint8Array> {
  const base64 = await invoke<unknown>('plugin:webview|read_dropped_file', { path });
  if (typeof base64 !== 'string') throw new Error('Die Datei kam nicht als Text zurück');
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

export function getCurrentWebview() {
  return { label: 'main', onDragDropEvent, readDroppedFile };
}
