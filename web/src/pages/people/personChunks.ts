// The person grid in chunks of whole rows: a chunk near the visible part holds its cards, any
// other is one empty box of its rows' height, so thousands of persons cost a few hundred cards
// and the page keeps its full length for the scroll bar.

// The grid's columns: as many of at least `minWidth` as fit with the gap between them.
export const cardMinWidth = 150;
export const cardGap = 12;

export function gridColumns(width: number, minWidth = cardMinWidth, gap = cardGap): number {
  return Math.max(1, Math.floor((width + gap) / (minWidth + gap)));
}

// About this many cards make a chunk, rounded up to whole rows, so that a chunk drawn after the
// one before it never moves a card of its own to another column.
export const chunkCards = 60;

export const chunkSize = (columns: number, cards = chunkCards) => columns * Math.ceil(cards / columns);

export interface Chunk<T> {
  index: number;
  items: T[];
}

export function chunksOf<T>(items: readonly T[], size: number): Chunk<T>[] {
  const chunks: Chunk<T>[] = [];
  for (let i = 0; i * size < items.length; i++) chunks.push({ index: i, items: items.slice(i * size, (i + 1) * size) });
  return chunks;
}

// The height of the box that stands for a chunk of `cards` cards not drawn.
export function boxHeight(cards: number, columns: number, rowPitch: number, gap = cardGap): number {
  return Math.max(0, Math.ceil(cards / columns) * rowPitch - gap);
}

// The chunks drawn, by their index, for the chunk size they were counted in.
export interface DrawnChunks {
  size: number;
  chunks: ReadonlySet<number>;
}

// The same cards counted in chunks of another size: every new chunk that holds a card of a
// drawn one is drawn.
export function resized(drawn: DrawnChunks, size: number): DrawnChunks {
  if (drawn.size === size) return drawn;
  const chunks = new Set<number>();
  for (const k of drawn.chunks) {
    const first = Math.floor((k * drawn.size) / size);
    const last = Math.floor(((k + 1) * drawn.size - 1) / size);
    for (let j = first; j <= last; j++) chunks.add(j);
  }
  return { size, chunks };
}

export function withChunks(drawn: DrawnChunks, more: readonly number[]): DrawnChunks {
  if (more.every((k) => drawn.chunks.has(k))) return drawn;
  return { size: drawn.size, chunks: new Set([...drawn.chunks, ...more]) };
}
