// The known persons: a team filter and one card per person, which opens the person dialog. The
// cards are drawn in chunks as they come near the visible part (see usePersonChunks).
import { memo, useCallback, useMemo, useState } from 'react';
import type { Person } from '../../api';
import { deletePerson } from './api';
import { PersonCard } from './PersonCard';
import { boxHeight, chunksOf } from './personChunks';
import { showTeamFilter, shownPersons, teamFilterOptions } from './people';
import { usePersonChunks } from './usePersonChunks';

interface KnownPersonsProps {
  persons: Person[];
  teams: string[];
  avatarVersion: number;
  onOpen: (person: Person) => void;
  reloadPersons: () => void;
}

export const KnownPersons = memo(function KnownPersons({ persons, teams, avatarVersion, onOpen, reloadPersons }: KnownPersonsProps) {
  const [teamFilter, setTeamFilter] = useState('');
  const shown = useMemo(() => shownPersons(persons, teamFilter), [persons, teamFilter]);
  const { grid, size, layout, isDrawn } = usePersonChunks(shown.length);
  const chunks = useMemo(() => chunksOf(shown, size), [shown, size]);

  const remove = useCallback(
    async (person: Person) => {
      if (!window.confirm(`${person.name} wirklich entfernen?`)) return;
      try {
        await deletePerson(person.id);
        reloadPersons();
      } catch {
        // the card stays; the user may try again
      }
    },
    [reloadPersons],
  );
  const onRemove = useCallback((person: Person) => void remove(person), [remove]);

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
      <div className="person-grid" ref={grid}>
        {chunks.flatMap((chunk) =>
          isDrawn(chunk.index)
            ? chunk.items.map((person) => (
                <PersonCard key={person.id} person={person} avatarVersion={avatarVersion} onOpen={onOpen} onRemove={onRemove} />
              ))
            : [
                <div
                  key={`box-${chunk.index}`}
                  className="person-box"
                  data-chunk={chunk.index}
                  style={{ height: boxHeight(chunk.items.length, layout.columns, layout.rowPitch) }}
                />,
              ],
        )}
      </div>
    </section>
  );
});
