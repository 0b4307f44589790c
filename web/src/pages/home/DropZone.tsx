import { isDesktop } from '../../api';
import { emptyDropTitle, folderLine, folderName } from './homeView';

interface DropZoneProps {
  folder: string;
  count: number | null;
  onChoose: () => void;
}

export function DropZone({ folder, count, onChoose }: DropZoneProps) {
  return (
    <div className={folder === '' ? 'dropzone' : 'dropzone has'} onClick={onChoose}>
      {folder === '' ? (
        <>
          <div className="dz-big">{emptyDropTitle(isDesktop)}</div>
          <div className="dz-small">oder klicken, um einen Ordner auszuwählen</div>
        </>
      ) : (
        <>
          <div className="dz-big">📁 {folderName(folder)}</div>
          <div className="dz-small">{folderLine(folder, count)}</div>
        </>
      )}
    </div>
  );
}
