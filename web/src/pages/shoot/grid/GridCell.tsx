import { memo, type MouseEvent } from 'react';
import { thumbUrl, type ShootImage } from '../../../api';
import { cellFoot, keywordLabel, type Modifiers } from './browse';

export type SelectHandler = (position: number, mods: Modifiers) => void;
export type OpenHandler = (position: number) => void;

interface GridCellProps {
  image: ShootImage;
  position: number;
  current: boolean;
  picked: boolean;
  // whether the cell is near the visible part of the grid: only then are its contents drawn;
  // a far cell is its box alone, and the web view skips it
  near: boolean;
  onSelect: SelectHandler;
  onOpen: OpenHandler;
}

const farAway = { contentVisibility: 'hidden' } as const;

const modifiers = (e: MouseEvent): Modifiers => ({ meta: e.metaKey, ctrl: e.ctrlKey, shift: e.shiftKey });

function GridCellView({ image, position, current, picked, near, onSelect, onOpen }: GridCellProps) {
  let className = 'cellx';
  if (current) className += ' sel';
  if (picked) className += ' picked';
  const select = (e: MouseEvent) => onSelect(position, modifiers(e));
  const open = () => onOpen(position);
  if (!near) return <div id={`t-${image.id}`} className={className} style={farAway} onClick={select} onDoubleClick={open} />;
  const label = keywordLabel(image.keywords);
  const foot = cellFoot(image);
  return (
    <div id={`t-${image.id}`} className={className} onClick={select} onDoubleClick={open}>
      <span className="cell-n">{position + 1}</span>
      {picked && <span className="cell-check">✓</span>}
      {label !== null && (
        <span className="cell-kw" title={label.title}>
          {label.text}
        </span>
      )}
      <div className="cell-img">
        <img src={thumbUrl(image.id)} alt="" loading="lazy" decoding="async" draggable={false} />
      </div>
      <div className="cell-foot">
        <span className={foot.className}>{foot.text}</span>
      </div>
    </div>
  );
}

// Redrawn only when one of its inputs changes: a pick redraws the picked cell alone.
export const GridCell = memo(GridCellView);
