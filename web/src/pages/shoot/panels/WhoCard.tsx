// One card of "Wer ist das?": the group's first crops with their ✕, its count, and the name
// field with "Ignorieren". Drawn again only when its group or its typed name change.
import { memo } from 'react';
import { apiClient, apiPath, type Cluster } from '../../../api';
import { maxCardCrops } from './faceNaming';

export interface WhoCardProps {
  group: Cluster;
  text: string;
  onType: (key: string, text: string) => void;
  onName: (group: Cluster) => void;
  onIgnore: (group: Cluster) => void;
  onTakeOut: (group: Cluster, faceId: number) => void;
  bindField: (key: string, field: HTMLInputElement | null) => void;
}

export const WhoCard = memo(function WhoCard({ group, text, onType, onName, onIgnore, onTakeOut, bindField }: WhoCardProps) {
  return (
    <div className="who-card">
      <div className="faces">
        {group.faces.slice(0, maxCardCrops).map((face) => (
          <span key={face.id} className="face-x">
            <img src={apiClient.img(apiPath`/api/faces/${face.id}/crop`)} alt="" loading="lazy" />
            <button type="button" title="Gehört nicht dazu" onClick={() => onTakeOut(group, face.id)}>
              ✕
            </button>
          </span>
        ))}
      </div>
      <div className="who-count">{group.count} Gesichter</div>
      <div className="row">
        <input
          ref={(field) => bindField(group.key, field)}
          list="who-persons"
          placeholder="Name eingeben, Enter"
          value={text}
          onChange={(e) => onType(group.key, e.currentTarget.value)}
          onKeyDown={(e) => {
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
