// Files dropped on the shell's window. A plain browser delivers no paths, so nothing is
// subscribed there.
import { isDesktop, loadWebview } from './env';

export async function listenFileDrops(
  onDrop: (paths: string[]) => void,
  onDragging: (dragging: boolean) => void,
): Promise<() => void> {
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
