// Files dropped on the shell's window. A plain browser delivers no paths, so nothing is
// subscribed there and nothing can be read.
import { isDesktop, loadWebview } from './env';

export async function listenFileDrops(onDrop: (paths: string[]) => void, onDragging: (dragging: boolean) => void): Promise<() => void> {
  if (!isDesktop) return () => undefined;
  const { getCurrentWebview } = await loadWebview();
  return getCurrentWebview().onDragDropEvent(({ payload }) => {
    switch (payload.type) {
      case 'enter':
      case 'over':
        onDragging(true);
        break;
      case 'leave':
        onDragging(false);
        break;
      case 'drop':
        onDragging(false);
        onDrop(Array.isArray(payload.paths) ? payload.paths : []);
        break;
    }
  });
}

// The content of a file from a recent drop on the window; rejects with the shell's reason
// (not dropped, no file, too large, unreadable).
export async function readDroppedFile(path: string): Promise<Uint8Array> {
  if (!isDesktop) throw new Error('Abgelegte Dateien gibt es nur in der Desktop-App');
  const { getCurrentWebview } = await loadWebview();
  return getCurrentWebview().readDroppedFile(path);
}
