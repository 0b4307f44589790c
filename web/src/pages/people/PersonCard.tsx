// One known person's card: avatar over the initials, shirt number, name, team and the delete
// button. Drawn again only when its person, the avatar version or a handler changes.
import { memo } from 'react';
import { personFaceUrl, type Person } from '../../api';
import { hideImage, showImage } from './imageVisibility';
import { initials } from './people';

interface PersonCardProps {
  person: Person;
  avatarVersion: number;
  onOpen: (person: Person) => void;
  onRemove: (person: Person) => void;
}

export const PersonCard = memo(function PersonCard({ person, avatarVersion, onOpen, onRemove }: PersonCardProps) {
  return (
    <div className="person-card" title="Bilder ansehen und bearbeiten" onClick={() => onOpen(person)}>
      <div className="avatar-wrap">
        <div className="avatar">
          {initials(person.name)}
          <img
            src={personFaceUrl(person.id, avatarVersion)}
            alt=""
            loading="lazy"
            decoding="async"
            onError={hideImage}
            onLoad={showImage}
          />
        </div>
        {person.number ? <span className="num-badge">{person.number}</span> : null}
      </div>
      <div className="p-name">{person.name}</div>
      <div className="p-team">{person.team ?? ''}</div>
      <button
        type="button"
        className="ghost small"
        title="Entfernen"
        onClick={(e) => {
          e.stopPropagation();
          onRemove(person);
        }}
      >
        ✕
      </button>
    </div>
  );
});
