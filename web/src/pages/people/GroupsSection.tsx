// "Wer ist das?": the unnamed face groups and the single faces of one shoot, to name, correct
// and hide. Hidden, shoot selector included, while the shoot has neither.
import { useEffect, useRef, useState } from 'react';
import { assignFace, faceCropUrl, personRef, runPeopleRecognition, waitForJob, type Person, type Shoot } from '../../api';
import { jobFailure } from '../../api/jobOutcome';
import { FaceGroupCard, NameSuggestions, useFaceGroups, type PageContext } from '../../ui';
import { maxGroupCards, maxGroupCrops, regroupFailed, singleFacesOf, singlesHeading } from './people';

interface GroupsSectionProps {
  ctx: PageContext;
  shoots: Shoot[];
  selected: number | null;
  setSelected: (id: number) => void;
  persons: Person[];
  teamField: string;
  reloadPersons: () => void;
}

const ignore = () => undefined;

const personList = 'persons';

export function GroupsSection(props: GroupsSectionProps) {
  const { ctx, shoots, selected, setSelected, persons, teamField, reloadPersons } = props;
  const { toast } = ctx;
  const [singles, setSingles] = useState<{ id: number }[]>([]);
  const [singleFace, setSingleFace] = useState<number | null>(null);
  const [singleName, setSingleName] = useState('');
  const singleInput = useRef<HTMLInputElement>(null);
  // A single face belongs to its shoot: choosing another shoot drops the selection and its text.
  const [singlesShoot, setSinglesShoot] = useState(selected);
  if (singlesShoot !== selected) {
    setSinglesShoot(selected);
    setSingleFace(null);
    setSingleName('');
  }

  const { groups, typed, onType, onName, onIgnore, onTakeOut, reload } = useFaceGroups({
    shootId: selected,
    tick: ctx.tick,
    emptied: 'drop',
    ignoredToast: 'Gruppe ausgeblendet',
    toast,
    personRef: (name) => personRef(name, persons, teamField),
    onNamed: (_, name) => {
      toast(`${name} zugeordnet`);
      reloadPersons();
    },
    onClusters: (clusters) => setSingles(singleFacesOf(clusters)),
  });

  useEffect(() => {
    if (singleFace !== null) singleInput.current?.focus();
  }, [singleFace]);

  if (groups.length === 0 && singles.length === 0) return null;

  async function nameSingleFace() {
    const text = singleName.trim();
    const face = singleFace;
    if (text === '' || face === null) return;
    await assignFace(face, personRef(text, persons, teamField));
    setSingles((list) => list.filter((f) => f.id !== face));
    setSingleFace(null);
    setSingleName('');
    toast(`${text} zugeordnet`);
    reloadPersons();
  }

  async function regroupShoot() {
    const shootId = selected;
    if (shootId === null) return;
    const jobId = await runPeopleRecognition(shootId);
    ctx.refreshJobs();
    const job = await waitForJob(jobId);
    const failure = jobFailure(job, regroupFailed);
    if (failure === null) toast('Gruppen neu berechnet');
    else toast(failure, 'error');
    reload();
  }

  return (
    <section>
      <div className="section-head">
        <h2>Wer ist das?</h2>
        <select value={selected ?? ''} onChange={(e) => setSelected(Number(e.target.value))}>
          {shoots.map((s) => (
            <option key={s.id} value={s.id}>
              {s.name}
            </option>
          ))}
        </select>
        <button type="button" className="ghost small" onClick={() => regroupShoot().catch(ignore)}>
          Neu gruppieren
        </button>
      </div>
      <div className="hint">
        Jede Gruppe sollte eine Person sein. Passt ein Gesicht nicht, auf ✕ klicken. Gegner oder Zuschauer mit „Ignorieren“ ausblenden.
      </div>
      <NameSuggestions id={personList} persons={persons} />
      <div className="who-list">
        {groups.slice(0, maxGroupCards).map((group) => (
          <FaceGroupCard
            key={group.key}
            group={group}
            crops={maxGroupCrops}
            lazyCrops={false}
            nameList={personList}
            text={typed[group.key] ?? ''}
            onType={onType}
            onName={onName}
            onIgnore={onIgnore}
            onTakeOut={onTakeOut}
          />
        ))}
      </div>
      {singles.length > 0 && (
        <>
          <h3>{singlesHeading(singles.length)}</h3>
          <div className="singles">
            {singles.map((face) => (
              <img
                key={face.id}
                className={face.id === singleFace ? 'sel' : undefined}
                src={faceCropUrl(face.id)}
                alt=""
                onClick={() => {
                  setSingleFace(face.id);
                  setSingleName('');
                }}
              />
            ))}
          </div>
          {singleFace !== null && (
            <div className="row single-name">
              <img src={faceCropUrl(singleFace)} alt="" />
              <input
                ref={singleInput}
                list={personList}
                placeholder="Wer ist das? Name, Enter"
                value={singleName}
                onChange={(e) => setSingleName(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') nameSingleFace().catch(ignore);
                }}
              />
              <button type="button" className="ghost" onClick={() => setSingleFace(null)}>
                Abbrechen
              </button>
            </div>
          )}
        </>
      )}
    </section>
  );
}
