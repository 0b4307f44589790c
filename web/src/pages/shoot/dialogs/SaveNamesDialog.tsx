import type { Shoot } from '../../../api';
import { Modal, type PageContext } from '../../../frame';

export interface SaveNamesDialogProps {
  ctx: PageContext;
  shoot: Shoot;
  total: number;
  named: number;
  onClose: () => void;
}

// The dialog "Namen speichern": for now its frame alone.
export function SaveNamesDialog({ ctx, shoot, total, named, onClose }: SaveNamesDialogProps) {
  void ctx;
  void shoot;
  void total;
  void named;
  return <Modal title="Namen speichern" onClose={onClose} />;
}
