// "Wer ist das?": the unnamed face groups and the single faces of one shoot, to name, correct
// and hide. Hidden, shoot selector included, while the shoot has neither.
import { useEffect, useRef, useState, type Dispatch, type SetStateAction } from 'react';
import { apiClient, apiPath, personRef, waitForJob, withoutFace, type Cluster, type Person, type Shoot } from '../../api';
import { jobFailure, startedJobId } from '../../api/jobOutcome';
import { FaceGroupCard, type PageContext } from '../../ui';
import { maxGroupCards, maxGroupCrops, regroupFailed, singlesHeading } from './people';

interface GroupsSectionProps {
  ctx: PageContext;
  shoots: Shoot[];
  selected: number | null;
  setSelected: (id: number) => void;
  groups: Cluster[];
  setGroups: Dispatch<SetStateAction<Cluster[]>>;
  singles: { id: number }[];
  setSingles: Dispatch<SetStateAction<{ id: number }[]>>;
  loadGroups: (shootId: number) => Promise<void>;
  persons: Person[];
  teamField: string;
  reloadPersons: () => void;
}

const ignore = () => undefined;

export function GroupsSection(props: GroupsSectionProps) {
  const { ctx, shoots, selected, setSelected, groups, setGroups, singles, setSingles, persons, teamField } = props;
  const [typed, setTyped] = useState<Record<string, string>>({});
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

  useEffect(() => {
    if (singleFace !== null) singleInput.current?.focus();
  }, [singleFace]);

  if (groups.length === 0 && singles.length === 0) return null;

  const onType = (key: string, text: string) => setTyped((map) => ({ ...map, [key]: text }));

  async function nameGroup(group: Cluster) {
    const text = (typed[group.key] ?? '').trim();
    if (text === '' || selected === null || group.cluster_id === null) return;
    await apiClient.post(apiPath`/api/shoots/${selected}/clusters/${group.cluster_id}/assign`, personRef(text, persons, teamField));
    setGroups((list) => list.filter((g) => g.key !== group.key));
    ctx.toast(`${text} zugeordnet`);
    props.reloadPersons();
  }

  async function removeFaceFromGroup(group: Cluster, faceId: number) {
    await apiClient.post(apiPath`/api/faces/${faceId}/uncluster`, {});
    setGroups((list) => withoutFace(list, group.key, faceId, 'drop'));
  }

  async function ignoreGroup(group: Cluster) {
    if (selected === null || group.cluster_id === null) return;
    await apiClient.post(apiPath`/api/shoots/${selected}/clusters/${group.cluster_id}/ignore`, {});
    setGroups((list) => list.filter((g) => g.key !== group.key));
    ctx.toast('Gruppe ausgeblendet');
  }

  async function nameSingleFace() {
    const text = singleName.trim();
    const face = singleFace;
    if (text === '' || face === null) return;
    await apiClient.post(apiPath`/api/faces/${face}/assign`, personRef(text, persons, teamField));
    setSingles((list) => list.filter((f) => f.id !== face));
    setSingleFace(null);
    setSingleName('');
    ctx.toast(`${text} zugeordnet`);
    props.reloadPersons();
  }

  async function regroupShoot() {
    const shootId = selected;
    if (shootId === null) return;
    // an answer that names no job started nothing to wait for
    const job_id = startedJobId(await apiClient.post<unknown>(apiPath`/api/shoots/${shootId}/run/people`, {}));
    if (job_id === null) return;
    ctx.refreshJobs();
    const job = await waitForJob(job_id);
    const failure = jobFailure(job, regroupFailed);
    if (failure === null) ctx.toast('Gruppen neu berechnet');
    else ctx.toast(failure, 'error');
    await props.loadGroups(shootId);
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
      <datalist id="persons">
        {persons.map((p) => (
          <option key={p.id} value={p.name} />
        ))}
      </datalist>
      <div className="who-list">
        {groups.slice(0, maxGroupCards).map((group) => (
          <FaceGroupCard
            key={group.key}
            group={group}
            crops={maxGroupCrops}
            nameList="persons"
            text={typed[group.key] ?? ''}
            onType={onType}
            onName={(g) => nameGroup(g).catch(ignore)}
            onIgnore={(g) => ignoreGroup(g).catch(ignore)}
            onTakeOut={(g, faceId) => removeFaceFromGroup(g, faceId).catch(ignore)}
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
                src={apiClient.img(apiPath`/api/faces/${face.id}/crop`)}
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
              <img src={apiClient.img(apiPath`/api/faces/${singleFace}/crop`)} alt="" />
              <input
                ref={singleInput}
                list="persons"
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
