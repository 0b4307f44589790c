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

// The paths of a drag event: only texts count.
function dropPaths(payload: unknown): string[] | undefined {
  if (payload === null || typeof payload !== 'object' || !('paths' in payload) || !Array.isArray(payload.paths)) return undefined;
  return payload.paths.filter((p) => typeof p === 'string');
}

function dropPosition(payload: unknown): { x: number; y: number } | undefined {
  if (payload === null || typeof payload !== 'object' || !('position' in payload)) return undefined;
  const { position } = payload;
  if (position === null || typeof position !== 'object' || !('x' in position) || !('y' in position)) return undefined;
  const { x, y } = position;
  return typeof x === 'number' && typeof y === 'number' ? { x, y } : undefined;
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
        await listen(event, (e) => {
          handler({ payload: { type, paths: dropPaths(e.payload), position: dropPosition(e.payload) } });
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
  const base64 = await invoke('plugin:webview|read_dropped_file', { path });
  if (typeof base64 !== 'string') throw new Error('Die Datei kam nicht als Text zurück');
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

export function getCurrentWebview() {
  return { label: 'main', onDragDropEvent, readDroppedFile };
}
