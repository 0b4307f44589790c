// The known persons: a team filter and one card per person, which opens the person dialog.
import { useState } from 'react';
import { personFaceUrl, type Person } from '../../api';
import { deletePerson } from './api';
import { hideImage, showImage } from './imageVisibility';
import { initials, showTeamFilter, shownPersons, teamFilterOptions } from './people';

interface KnownPersonsProps {
  persons: Person[];
  teams: string[];
  avatarVersion: number;
  onOpen: (person: Person) => void;
  reloadPersons: () => void;
}

export function KnownPersons({ persons, teams, avatarVersion, onOpen, reloadPersons }: KnownPersonsProps) {
  const [teamFilter, setTeamFilter] = useState('');
  const shown = shownPersons(persons, teamFilter);

  async function remove(person: Person) {
    if (!window.confirm(`${person.name} wirklich entfernen?`)) return;
    try {
      await deletePerson(person.id);
      reloadPersons();
    } catch {
      // the card stays; the user may try again
    }
  }

  return (
    <section>
      <div className="section-head">
        <h2>Bekannte Personen ({persons.length})</h2>
        {showTeamFilter(teams, teamFilter) && (
          <select value={teamFilter} onChange={(e) => setTeamFilter(e.target.value)}>
            <option value="">Alle Teams</option>
            {teamFilterOptions(teams, teamFilter).map((t) => (
              <option key={t} value={t}>
                {t}
              </option>
            ))}
          </select>
        )}
      </div>
      {persons.length === 0 && <div className="empty">Noch keine Personen. Importiere einen Kader oder ziehe benannte Bilder hierher.</div>}
      <div className="person-grid">
        {shown.map((person) => (
          <div key={person.id} className="person-card" title="Bilder ansehen und bearbeiten" onClick={() => onOpen(person)}>
            <div className="avatar-wrap">
              <div className="avatar">
                {initials(person.name)}
                <img src={personFaceUrl(person.id, avatarVersion)} alt="" onError={hideImage} onLoad={showImage} />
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
                void remove(person);
              }}
            >
              ✕
            </button>
          </div>
        ))}
      </div>
    </section>
  );
}
