// Runs of cells for the grid: the list cut into pieces of whole rows, and which pieces' picks
// changed.
import type { ShootImage } from '../../../api';

export const chunkSize = 100;

export function splitChunks<T>(list: readonly T[], size = chunkSize): T[][] {
  const chunks: T[][] = [];
  for (let i = 0; i < list.length; i += size) chunks.push(list.slice(i, i + size));
  return chunks;
}

// Rows per run for a grid of `columns` columns: about a hundred cells, always whole rows, so
// that every run but the last ends at the end of a row.
export const runRows = (columns: number) => Math.max(1, Math.ceil(chunkSize / Math.max(1, columns)));

// The offsets of the picked pictures in a run, as one comparable text.
export function chunkPicks(images: readonly ShootImage[], picks: ReadonlySet<number>): string {
  if (picks.size === 0) return '';
  let text = '';
  images.forEach((image, i) => {
    if (picks.has(image.id)) text += `${i},`;
  });
  return text;
}
