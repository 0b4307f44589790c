import { memo, useMemo, type RefObject } from 'react';
import type { ShootImage } from '../../../api';
import { chunkPicks, chunkSize, splitChunks } from './chunks';
import { GridCell, type OpenHandler, type SelectHandler } from './GridCell';
import { useNearChunks } from './useNearChunks';

interface GridProps {
  list: readonly ShootImage[];
  current: number;
  picks: ReadonlySet<number>;
  active: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
  gridRef: RefObject<HTMLDivElement | null>;
  cellSize: number;
}

// The cells are drawn in runs of a hundred (no element of their own), so that a step or a
// pick in a shoot of thousands of pictures revisits one or two runs, not every cell; runs far
// from the visible part skip their contents (useNearChunks).
export const Grid = memo(function Grid({ list, current, picks, active, onSelect, onOpen, gridRef, cellSize }: GridProps) {
  const chunks = useMemo(() => splitChunks(list), [list]);
  const near = useNearChunks(gridRef, list.length, cellSize);
  return (
    <div className="lib-grid" ref={gridRef}>
      {list.length === 0 ? (
        <div className="empty">{active ? 'Bilder werden eingelesen …' : 'Keine Bilder in dieser Ansicht.'}</div>
      ) : (
        chunks.map((images, k) => {
          const start = k * chunkSize;
          return (
            <GridChunk
              key={k}
              images={images}
              start={start}
              current={current >= start && current < start + images.length ? current : -1}
              picks={picks}
              pickedHere={chunkPicks(images, picks)}
              near={near.has(k)}
              onSelect={onSelect}
              onOpen={onOpen}
            />
          );
        })
      )}
    </div>
  );
});

interface ChunkProps {
  images: readonly ShootImage[];
  start: number;
  current: number;
  picks: ReadonlySet<number>;
  // which of this run's pictures are picked; stands in for `picks` when comparing inputs
  pickedHere: string;
  near: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
}

const sameChunk = (a: ChunkProps, b: ChunkProps) =>
  a.images === b.images &&
  a.start === b.start &&
  a.current === b.current &&
  a.pickedHere === b.pickedHere &&
  a.near === b.near &&
  a.onSelect === b.onSelect &&
  a.onOpen === b.onOpen;

const GridChunk = memo(function GridChunk({ images, start, current, picks, near, onSelect, onOpen }: ChunkProps) {
  return images.map((image, i) => (
    <GridCell
      key={image.id}
      image={image}
      position={start + i}
      current={start + i === current}
      picked={picks.has(image.id)}
      near={near}
      onSelect={onSelect}
      onOpen={onOpen}
    />
  ));
}, sameChunk);
