// The web view's drag-and-drop events: the four shell events folded into one handler.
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

export function getCurrentWebview() {
  return { label: 'main', onDragDropEvent };
}
