import { segmentButtons, type Counts, type NameCount, type Segment } from './shootView';

interface FilterBarProps {
  counts: Counts;
  segment: Segment;
  persons: NameCount[];
  person: string;
  keywords: NameCount[];
  keyword: string;
  teams: string[];
  team: string;
  active: boolean;
  onSegment: (segment: Segment) => void;
  onPerson: (name: string) => void;
  onKeyword: (name: string) => void;
  onTeam: (team: string) => void;
}

export function FilterBar(props: FilterBarProps) {
  const { counts, segment, persons, person, keywords, keyword, teams, team, active } = props;
  return (
    <div className="lib-filter">
      <div className="segmented">
        {segmentButtons(counts).map(([value, label, count]) => (
          <button key={value} type="button" className={value === segment ? 'on' : undefined} onClick={() => props.onSegment(value)}>
            {label} <b>{count}</b>
          </button>
        ))}
      </div>
      {persons.length > 0 && (
        <select value={person} onChange={(e) => props.onPerson(e.currentTarget.value)}>
          <option value="">Alle Personen ({persons.length})</option>
          {persons.map((p) => (
            <option key={p.name} value={p.name}>
              {p.name} ({p.count})
            </option>
          ))}
        </select>
      )}
      {keywords.length > 0 && (
        <select value={keyword} onChange={(e) => props.onKeyword(e.currentTarget.value)}>
          <option value="">Alle Stichwörter ({keywords.length})</option>
          {keywords.map((k) => (
            <option key={k.name} value={k.name}>
              {k.name} ({k.count})
            </option>
          ))}
        </select>
      )}
      <span className="spacer" />
      {teams.length > 0 && (
        <select
          value={team}
          title="Nur Personen dieses Teams erkennen"
          disabled={active}
          onChange={(e) => props.onTeam(e.currentTarget.value)}
        >
          <option value="">Team: alle</option>
          {teams.map((t) => (
            <option key={t} value={t}>
              Team: {t}
            </option>
          ))}
        </select>
      )}
    </div>
  );
}
