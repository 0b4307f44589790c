// Which cells of a run are picked, as one comparable text.
import type { ShootImage } from '../../../api';

// The offsets of the picked pictures in a run.
export function chunkPicks(images: readonly ShootImage[], picks: ReadonlySet<number>): string {
  if (picks.size === 0) return '';
  let text = '';
  images.forEach((image, i) => {
    if (picks.has(image.id)) text += `${i},`;
  });
  return text;
}
