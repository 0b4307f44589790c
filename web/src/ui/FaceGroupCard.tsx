// One face-group card, on the people page and in the shoot's "Wer ist das?": the group's first
// crops with their ✕, its count, and the name field with "Ignorieren". Drawn again only when its
// group, its typed name or a handler change.
import { memo } from 'react';
import { faceCropUrl, type Cluster } from '../api';

export interface FaceGroupCardProps {
  group: Cluster;
  // How many of the group's crops the card shows, and whether the web view loads them only
  // when they come near the visible part (else at once).
  crops: number;
  lazyCrops: boolean;
  // The id of the datalist of known names the field offers.
  nameList: string;
  text: string;
  onType: (key: string, text: string) => void;
  onName: (group: Cluster) => void;
  onIgnore: (group: Cluster) => void;
  onTakeOut: (group: Cluster, faceId: number) => void;
  bindField?: (key: string, field: HTMLInputElement | null) => void;
}

export const FaceGroupCard = memo(function FaceGroupCard(props: FaceGroupCardProps) {
  const { group, crops, lazyCrops, nameList, text, onType, onName, onIgnore, onTakeOut, bindField } = props;
  return (
    <div className="who-card">
      <div className="faces">
        {group.faces.slice(0, crops).map((face) => (
          <span key={face.id} className="face-x">
            <img src={faceCropUrl(face.id)} alt="" loading={lazyCrops ? 'lazy' : undefined} />
            <button type="button" title="Gehört nicht dazu" onClick={() => onTakeOut(group, face.id)}>
              ✕
            </button>
          </span>
        ))}
      </div>
      <div className="who-count">{group.count} Gesichter</div>
      <div className="row">
        <input
          ref={bindField && ((field) => bindField(group.key, field))}
          list={nameList}
          placeholder="Name eingeben, Enter"
          value={text}
          onChange={(e) => onType(group.key, e.currentTarget.value)}
          onKeyDown={(e) => {
            // Typing a name is not a shortcut of the page around the card.
            e.stopPropagation();
            if (e.key === 'Enter') onName(group);
          }}
        />
        <button type="button" className="ghost small" onClick={() => onIgnore(group)}>
          Ignorieren
        </button>
      </div>
    </div>
  );
});
