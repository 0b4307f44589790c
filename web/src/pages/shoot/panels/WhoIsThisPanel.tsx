// The panel "Wer ist das?" of the shoot page: one card per unnamed face group, named with a
// typed name and Enter, corrected face by face, hidden with "Ignorieren", and the re-run of
// the people recognition. Failed calls show nothing and leave the cards as they were.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import {
  apiClient,
  apiPath,
  personRef,
  readClusters,
  readPersons,
  unnamedGroups,
  waitForJob,
  withoutFace,
  type Cluster,
  type Person,
} from '../../../api';
import { jobFailure, startedJobId } from '../../../api/jobOutcome';
import { FaceGroupCard, type PageContext } from '../../../ui';
import { keyAfter, maxCardCrops, namedGroupToast, rerunFailed, rerunToast } from './faceNaming';
import { useCardChunks } from './useCardChunks';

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

// The panel moves the focus only while the user is not in a text field, so that a reload
// that brings a new first group never takes the field the user is typing in.
function userInField(): boolean {
  const active = document.activeElement;
  return active instanceof HTMLInputElement || active instanceof HTMLTextAreaElement || active instanceof HTMLSelectElement;
}

export function WhoIsThisPanel({ ctx, shootId, onChanged }: WhoIsThisPanelProps) {
  const { toast, tick, refreshJobs } = ctx;
  const [groups, setGroups] = useState<Cluster[]>([]);
  const [persons, setPersons] = useState<Person[]>([]);
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [busy, setBusy] = useState(false);
  const fields = useRef(new Map<string, HTMLInputElement>());
  const shown = useRef(groups);
  const focusedFirst = useRef(false);
  const { drawn, end, more } = useCardChunks(groups.length);

  useEffect(() => {
    shown.current = groups;
    // The first field takes the focus once, when the cards are first shown.
    if (focusedFirst.current || groups.length === 0) return;
    focusedFirst.current = true;
    if (!userInField()) fields.current.get(groups[0]!.key)?.focus();
  }, [groups]);

  const load = useCallback(() => {
    apiClient.get<unknown>(apiPath`/api/shoots/${shootId}/clusters`).then((answer) => {
      const clusters = readClusters(answer);
      if (clusters) setGroups(unnamedGroups(clusters));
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
    await apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${group.cluster_id}/assign`, personRef(name, persons));
    const next = keyAfter(shown.current, group.key);
    setGroups((list) => list.filter((g) => g.key !== group.key));
    toast(namedGroupToast(group.count, name));
    if (next !== null) {
      setTimeout(() => {
        if (!userInField()) fields.current.get(next)?.focus();
      }, nextFocusMs);
    }
    onChanged();
  }

  async function ignoreGroup(group: Cluster) {
    if (group.cluster_id === null) return;
    await apiClient.post(apiPath`/api/shoots/${shootId}/clusters/${group.cluster_id}/ignore`, {});
    setGroups((list) => list.filter((g) => g.key !== group.key));
  }

  async function takeOut(group: Cluster, faceId: number) {
    await apiClient.post(apiPath`/api/faces/${faceId}/uncluster`, {});
    setGroups((list) => withoutFace(list, group.key, faceId, 'keep'));
  }

  // The cards keep the same handlers for the panel's life, so that only a card whose group or
  // text changed is drawn again; the handlers reach the current state through this record.
  const actions = useRef({ nameGroup, ignoreGroup, takeOut });
  useLayoutEffect(() => {
    actions.current = { nameGroup, ignoreGroup, takeOut };
  });
  const onName = useCallback((g: Cluster) => void actions.current.nameGroup(g).catch(ignore), []);
  const onIgnore = useCallback((g: Cluster) => void actions.current.ignoreGroup(g).catch(ignore), []);
  const onTakeOut = useCallback((g: Cluster, faceId: number) => void actions.current.takeOut(g, faceId).catch(ignore), []);
  const onType = useCallback((key: string, text: string) => setTyped((map) => ({ ...map, [key]: text })), []);
  const bindField = useCallback((key: string, field: HTMLInputElement | null) => {
    if (field === null) fields.current.delete(key);
    else fields.current.set(key, field);
  }, []);

  // Goes on when the panel is closed meanwhile: the toast and the page's reload still come.
  async function rerun() {
    setBusy(true);
    try {
      // an answer that names no job started nothing to wait for
      const job_id = startedJobId(await apiClient.post<unknown>(apiPath`/api/shoots/${shootId}/run/people`, {}));
      if (job_id === null) return;
      refreshJobs();
      const job = await waitForJob(job_id);
      load();
      onChanged();
      const failure = jobFailure(job, rerunFailed);
      if (failure === null) toast(rerunToast);
      else toast(failure, 'error');
    } catch {
      // a failed start or poll shows nothing
    } finally {
      setBusy(false);
    }
  }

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
          {groups.slice(0, drawn).map((group) => (
            <FaceGroupCard
              key={group.key}
              group={group}
              crops={maxCardCrops}
              nameList="who-persons"
              text={typed[group.key] ?? ''}
              onType={onType}
              onName={onName}
              onIgnore={onIgnore}
              onTakeOut={onTakeOut}
              bindField={bindField}
            />
          ))}
        </div>
      )}
      {more && <div ref={end} className="who-more" />}
    </div>
  );
}
