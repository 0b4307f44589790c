import type { Ref } from 'react';
import type { ShootImage } from '../../../api';
import { GridCell, type OpenHandler, type SelectHandler } from './GridCell';

interface GridProps {
  list: readonly ShootImage[];
  current: number;
  picks: ReadonlySet<number>;
  active: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
  gridRef: Ref<HTMLDivElement>;
}

export function Grid({ list, current, picks, active, onSelect, onOpen, gridRef }: GridProps) {
  return (
    <div className="lib-grid" ref={gridRef}>
      {list.length === 0 ? (
        <div className="empty">{active ? 'Bilder werden eingelesen …' : 'Keine Bilder in dieser Ansicht.'}</div>
      ) : (
        list.map((image, position) => (
          <GridCell
            key={image.id}
            image={image}
            position={position}
            current={position === current}
            picked={picks.has(image.id)}
            onSelect={onSelect}
            onOpen={onOpen}
          />
        ))
      )}
    </div>
  );
}
