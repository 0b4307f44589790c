// The known persons: a team filter and one card per person, which opens the person dialog. Only
// the cards near the visible part of the page are drawn, and the focused card with its
// neighbours; the others stand as empty boxes of their rows' height.
import { memo, useCallback, useMemo, useRef, useState } from 'react';
import type { Person } from '../../api';
import { personCardGap, personCardMinWidth, useNearView } from '../../ui';
import { deletePerson } from './api';
import { PersonCard } from './PersonCard';
import { showTeamFilter, shownPersons, teamFilterOptions } from './people';

// About this many cards make a run (rounded up to whole rows); runs within this distance of the
// view are drawn.
const runCards = 60;
const marginPx = 800;
const columns = { minWidth: personCardMinWidth, gap: personCardGap };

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
  const grid = useRef<HTMLDivElement>(null);
  const keys = useMemo(() => shown.map((p) => p.id), [shown]);
  const { segments } = useNearView(grid, { count: shown.length, runItems: runCards, margin: marginPx, columns, keys });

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
        {segments.flatMap((s) =>
          s.kind === 'box'
            ? [<div key={`box-${s.from}`} className="person-box" style={{ height: `${s.height}px` }} />]
            : shown
                .slice(s.from, s.to)
                .map((person) => (
                  <PersonCard key={person.id} person={person} avatarVersion={avatarVersion} onOpen={onOpen} onRemove={onRemove} />
                )),
        )}
      </div>
    </section>
  );
});
