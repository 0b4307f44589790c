import type { Shoot } from '../../../api';
import { Modal, type PageContext } from '../../../frame';

export interface LightroomSyncDialogProps {
  ctx: PageContext;
  shoot: Shoot;
  onClose: () => void;
  onDone: () => void;
}

// The dialog "Mit Lightroom abgleichen": for now its frame alone.
export function LightroomSyncDialog({ ctx, shoot, onClose, onDone }: LightroomSyncDialogProps) {
  void ctx;
  void shoot;
  void onDone;
  return <Modal title="Mit Lightroom abgleichen" onClose={onClose} />;
}
