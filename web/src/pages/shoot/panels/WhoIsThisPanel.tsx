import type { PageContext } from '../../../frame';

export interface WhoIsThisPanelProps {
  ctx: PageContext;
  shootId: number;
  onChanged: () => void;
}

// The panel "Wer ist das?" of the shoot page: for now its head alone.
export function WhoIsThisPanel({ ctx, shootId, onChanged }: WhoIsThisPanelProps) {
  void ctx;
  void shootId;
  void onChanged;
  return (
    <div className="who-panel">
      <div className="who-head">
        <h2>Wer ist das?</h2>
      </div>
    </div>
  );
}
