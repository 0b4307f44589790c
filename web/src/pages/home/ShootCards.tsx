import type { KeyboardEvent } from 'react';
import { thumbUrl, type Shoot } from '../../api';
import { shootMeta } from './homeView';

interface ShootCardsProps {
  shoots: Shoot[];
  onOpen: (shoot: Shoot) => void;
  onRemove: (shoot: Shoot) => void;
}

export function ShootCards({ shoots, onOpen, onRemove }: ShootCardsProps) {
  return (
    <div className="shoot-cards">
      {shoots.map((shoot) => (
        <ShootCard key={String(shoot.id)} shoot={shoot} onOpen={onOpen} onRemove={onRemove} />
      ))}
    </div>
  );
}

function ShootCard({ shoot, onOpen, onRemove }: { shoot: Shoot } & Omit<ShootCardsProps, 'shoots'>) {
  // Only keys pressed on the card itself open it; those on its remove button stay there.
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Enter' && e.target === e.currentTarget) onOpen(shoot);
  };
  return (
    <div className="shoot-card" role="button" tabIndex={0} onClick={() => onOpen(shoot)} onKeyDown={onKeyDown}>
      <div className="cover">
        {shoot.cover !== null && shoot.cover !== undefined && <img src={thumbUrl(shoot.cover)} alt="" loading="lazy" />}
      </div>
      <button
        type="button"
        className="sc-del"
        title="Shoot entfernen"
        onClick={(e) => {
          e.stopPropagation();
          onRemove(shoot);
        }}
        onKeyDown={(e) => e.stopPropagation()}
      >
        ✕
      </button>
      <div className="sc-name">{shoot.name}</div>
      <div className="sc-meta">{shootMeta(shoot)}</div>
    </div>
  );
}
