import { previewUrl, type ShootImage } from '../../../api';
import type { PageContext } from '../../../ui';
import type { ApplyKeyword } from '../panels/applyKeyword';
import { ImagePeoplePanel } from '../panels/ImagePeoplePanel';
import { KeywordInput } from '../panels/KeywordInput';
import { PreviewStage } from './PreviewStage';

interface LoupeProps {
  ctx: PageContext;
  image: ShootImage;
  position: number;
  count: number;
  keywordNames: string[];
  applyKeyword: ApplyKeyword;
  onChanged: () => void;
  onMove: (index: number) => void;
  onGrid: () => void;
}

export function Loupe({ ctx, image, position, count, keywordNames, applyKeyword, onChanged, onMove, onGrid }: LoupeProps) {
  return (
    <div className="lib-loupe">
      <div className="stage">
        <PreviewStage key={image.id} src={previewUrl(image.id)} />
      </div>
      <ImagePeoplePanel ctx={ctx} image={image} onChanged={onChanged} />
      <div className="loupe-bar">
        <span className="fname">{image.filename}</span>
        {image.people.length > 0 && <span className="who">{image.people.join(', ')}</span>}
        <span className="kw-chips">
          {(image.keywords ?? []).map((keyword) => (
            <span key={keyword} className="kw-chip">
              {keyword}
              <button type="button" aria-label={`${keyword} entfernen`} onClick={() => void applyKeyword(keyword, [image.id], 'remove')}>
                ✕
              </button>
            </span>
          ))}
          <KeywordInput names={keywordNames} placeholder="+ Stichwort" onSubmit={(text) => void applyKeyword(text, [image.id])} />
        </span>
        <span className="spacer" />
        <button type="button" disabled={position === 0} onClick={() => onMove(position - 1)}>
          ←
        </button>
        <button type="button" disabled={position >= count - 1} onClick={() => onMove(position + 1)}>
          →
        </button>
        <button type="button" className="ghost" onClick={onGrid}>
          Raster
        </button>
      </div>
    </div>
  );
}
