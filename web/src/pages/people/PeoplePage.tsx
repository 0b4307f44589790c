// The people page: teach persons in bulk, name the unnamed face groups of a shoot, and keep
// the list of known persons.
import { useEffect, useMemo, useState } from 'react';
import type { Person } from '../../api';
import type { PageContext, SetDrop } from '../../ui';
import { ActionCards } from './ActionCards';
import { GroupsSection } from './GroupsSection';
import { KnownPersons } from './KnownPersons';
import { PersonDetailDialog } from './PersonDetailDialog';
import { dropAction, teamList } from './people';
import { useLearning } from './useLearning';
import { useCatalogs, usePersons, useShoots } from './usePeopleData';

export function PeoplePage({ ctx, setDrop }: { ctx: PageContext; setDrop: SetDrop }) {
  const { tick, toast } = ctx;
  const { persons, avatarVersion, reloadPersons } = usePersons(tick);
  const catalogs = useCatalogs();
  const { shoots, selected, setSelected } = useShoots(tick);
  const [teamField, setTeamField] = useState('');
  const [opened, setOpened] = useState<Person | null>(null);
  const teams = useMemo(() => teamList(persons), [persons]);
  const teamSuggestions = useMemo(
    () => (
      <datalist id="teams">
        {teams.map((t) => (
          <option key={t} value={t} />
        ))}
      </datalist>
    ),
    [teams],
  );
  const { learnProgress, learnPeople, importRoster, importRosterPath } = useLearning({ ctx, teamField, reloadPersons });

  // Re-registered with every team field change, so a drop uses the team typed at that moment.
  useEffect(() => {
    setDrop((paths) => {
      const action = dropAction(paths);
      if (action?.kind === 'roster') void importRosterPath(action.path);
      else if (action?.kind === 'learn') void learnPeople(action.source);
    });
    return () => setDrop(null);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the handlers change with the team field only
  }, [setDrop, teamField]);

  return (
    <div className="page people">
      <h1>Personen</h1>
      <ActionCards catalogs={catalogs} learnProgress={learnProgress} learnPeople={learnPeople} importRoster={importRoster} toast={toast} />
      <div className="team-row">
        <label htmlFor="people-team">Team für neue Personen</label>
        <input id="people-team" list="teams" placeholder="z. B. Damen 1" value={teamField} onChange={(e) => setTeamField(e.target.value)} />
        {teamSuggestions}
      </div>
      <GroupsSection
        ctx={ctx}
        shoots={shoots}
        selected={selected}
        setSelected={setSelected}
        persons={persons}
        teamField={teamField}
        reloadPersons={reloadPersons}
      />
      <KnownPersons persons={persons} teams={teams} avatarVersion={avatarVersion} onOpen={setOpened} reloadPersons={reloadPersons} />
      {opened && (
        <PersonDetailDialog person={opened} teams={teams} toast={toast} onChanged={reloadPersons} onClose={() => setOpened(null)} />
      )}
    </div>
  );
}
