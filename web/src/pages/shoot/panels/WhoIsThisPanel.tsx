// The panel "Wer ist das?" of the shoot page: one card per unnamed face group, named with a
// typed name and Enter, corrected face by face, hidden with "Ignorieren", and the re-run of
// the people recognition. Failed calls show nothing and leave the cards as they were.
import { useCallback, useEffect, useRef, useState } from 'react';
import { apiClient, apiPath, readClusters, readPersons, waitForJob, type Cluster, type Job, type Person } from '../../../api';
import type { PageContext } from '../../../frame';
import { groupsToName, keyAfter, maxCardCrops, namedGroupToast, rerunToast, withoutFace } from './faceNaming';
import { toPersonRef } from './toPersonRef';

export interface WhoIsThisPanelProps {
  ctx: PageContext;
  shootId: number;
  onChanged: () => void;
}

const ignore = () => undefined;

const hint =
  'Jede Gruppe ist eine Person. Name tippen, Enter – fertig für alle Bilder der Gruppe. Passt ein Gesicht nicht: ✕. Gegner oder Zuschauer: „Ignorieren“.';
const allNamed = 'Alle Gruppen sind benannt. 🎉 Einzelne Gesichter benennst du im Bild (Doppelklick auf ein Bild).';

// The focus moves to the next card a moment after the named one went away.
const nextFocusMs = 50;

export function WhoIsThisPanel({ ctx, shootId, onChanged }: WhoIsThisPanelProps) {
  const { toast, tick, refreshJobs } = ctx;
  const [groups, setGroups] = useState<Cluster[]>([]);
  const [persons, setPersons] = useState<Person[]>([]);
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [busy, setBusy] = useState(false);
  const fields = useRef(new Map<string, HTMLInputElement>());
  const shown = useRef(groups);
  useEffect(() => {
    shown.current = groups;
  }, [groups]);

  const load = useCallback(() => {
    apiClient.get<unknown>(apiPath`/api/shoots/${shootId}/clusters`).then((answer) => {
      const clusters = readClusters(answer);
      if (clusters) setGroups(groupsToName(clusters));
    }, ignore);
    apiClient.get<unknown>('/api/persons').then((answer) => {
      const list = readPersons(answer);
      if (list) setPersons(list);
    }, ignore);
  }, [shootId]);

  useEffect(() => load(), [load, tick]);

  async function nameGroup(group: Cluster) {
    const name = (typed[group.key] ?? '').trim();
    if (name === '' || group.cluster_id === null) return;
    await apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${group.cluster_id}/assign`, toPersonRef(name, persons));
    const next = keyAfter(shown.current, group.key);
    setGroups((list) => list.filter((g) => g.key !== group.key));
    toast(namedGroupToast(group.count, name));
    if (next !== null) setTimeout(() => fields.current.get(next)?.focus(), nextFocusMs);
    onChanged();
  }

  async function ignoreGroup(group: Cluster) {
    if (group.cluster_id === null) return;
    await apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${group.cluster_id}/ignore`, {});
    setGroups((list) => list.filter((g) => g.key !== group.key));
  }

  async function takeOut(group: Cluster, faceId: number) {
    await apiClient.post(apiPath`/api/faces/${faceId}/uncluster`, {});
    setGroups((list) => withoutFace(list, group.key, faceId));
  }

  // Goes on when the panel is closed meanwhile: the toast and the page's reload still come.
  async function rerun() {
    setBusy(true);
    try {
      const { job_id } = await apiClient.post<{ job_id: Job['id'] }>(apiPath`/api/shoots/${shootId}/run/people`, {});
      refreshJobs();
      await waitForJob(job_id);
      load();
      onChanged();
      toast(rerunToast);
    } catch {
      // a failed start or poll shows nothing
    } finally {
      setBusy(false);
    }
  }

  const bindField = (key: string) => (el: HTMLInputElement | null) => {
    if (el === null) fields.current.delete(key);
    else fields.current.set(key, el);
  };

  return (
    <div className="who-panel">
      <div className="who-head">
        <div>
          <h2>Wer ist das?</h2>
          <div className="hint">{hint}</div>
        </div>
        <button
          type="button"
          title="Mit den neu benannten Personen alle Bilder nochmals durchsuchen"
          disabled={busy}
          onClick={() => void rerun()}
        >
          {busy ? 'erkenne …' : 'Neu erkennen'}
        </button>
      </div>
      <datalist id="who-persons">
        {persons.map((p) => (
          <option key={p.id} value={p.name} />
        ))}
      </datalist>
      {groups.length === 0 ? (
        <div className="empty">{allNamed}</div>
      ) : (
        <div className="who-list">
          {groups.map((group, index) => (
            <div key={group.key} className="who-card">
              <div className="faces">
                {group.faces.slice(0, maxCardCrops).map((face) => (
                  <span key={face.id} className="face-x">
                    <img src={apiClient.img(apiPath`/api/faces/${face.id}/crop`)} alt="" loading="lazy" />
                    <button type="button" title="Gehört nicht dazu" onClick={() => takeOut(group, face.id).catch(ignore)}>
                      ✕
                    </button>
                  </span>
                ))}
              </div>
              <div className="who-count">{group.count} Gesichter</div>
              <div className="row">
                <input
                  ref={bindField(group.key)}
                  list="who-persons"
                  placeholder="Name eingeben, Enter"
                  autoFocus={index === 0}
                  value={typed[group.key] ?? ''}
                  onChange={(e) => {
                    const text = e.currentTarget.value;
                    setTyped((map) => ({ ...map, [group.key]: text }));
                  }}
                  onKeyDown={(e) => {
                    e.stopPropagation();
                    if (e.key === 'Enter') nameGroup(group).catch(ignore);
                  }}
                />
                <button type="button" className="ghost small" onClick={() => ignoreGroup(group).catch(ignore)}>
                  Ignorieren
                </button>
              </div>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
