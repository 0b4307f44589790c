import type { Shoot } from '../../api';
import { Modal } from '../../ui';

interface RemoveShootDialogProps {
  shoot: Shoot;
  onCancel: () => void;
  onConfirm: () => void;
}

export function RemoveShootDialog({ shoot, onCancel, onConfirm }: RemoveShootDialogProps) {
  return (
    <Modal title={`„${shoot.name}“ entfernen?`} onClose={onCancel}>
      <p>Der Shoot verschwindet aus Fotivela, samt Auswahl und Bearbeitung.</p>
      <p className="hint">
        Deine Originalbilder bleiben unangetastet. Gesichter, die du benannt hast, behält Fotivela für die Personenerkennung.
      </p>
      <div className="modal-actions">
        <button type="button" className="ghost" onClick={onCancel}>
          Abbrechen
        </button>
        <button type="button" className="danger" onClick={onConfirm}>
          Entfernen
        </button>
      </div>
    </Modal>
  );
}
