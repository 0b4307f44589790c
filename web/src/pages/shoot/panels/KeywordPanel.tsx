import type { ShootImage } from '../../../api';
import type { PageContext } from '../../../frame';

export interface KeywordPanelProps {
  ctx: PageContext;
  shootId: number;
  items: ShootImage[];
  onChanged: () => void;
}

// The panel "Stichwörter" of the shoot page: for now its head alone.
export function KeywordPanel({ ctx, shootId, items, onChanged }: KeywordPanelProps) {
  void ctx;
  void shootId;
  void items;
  void onChanged;
  return (
    <div className="who-panel kw-panel">
      <div className="who-head">
        <h2>Stichwörter</h2>
      </div>
    </div>
  );
}
