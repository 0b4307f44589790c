// One picture of the person, large, with the face framed; a click outside the bar closes it.
import { previewUrl } from '../../api';
import type { PersonImage } from './api';
import { bigViewCaption, faceBoxStyle, localDate } from './personDetail';

interface PersonBigViewProps {
  image: PersonImage;
  notThis: string;
  onRemove: () => void;
  onClose: () => void;
}

export function PersonBigView({ image, notThis, onRemove, onClose }: PersonBigViewProps) {
  const box = faceBoxStyle(image.bbox);
  return (
    <div
      className="pd-big"
      onClick={(e) => {
        e.stopPropagation();
        onClose();
      }}
    >
      <div className="pd-big-img">
        <img src={previewUrl(image.image_id)} alt="" />
        {box && <div className="pd-box" style={box} />}
      </div>
      <div className="pd-big-bar" onClick={(e) => e.stopPropagation()}>
        <span>{bigViewCaption(image, localDate)}</span>
        <span className="spacer" />
        <button type="button" onClick={onRemove}>
          {notThis}
        </button>
        <button type="button" className="ghost" onClick={onClose}>
          Zurück
        </button>
      </div>
    </div>
  );
}
