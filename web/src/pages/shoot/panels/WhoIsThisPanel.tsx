// The panel "Wer ist das?" of the shoot page: one card per unnamed face group, named with a
// typed name and Enter, corrected face by face, hidden with "Ignorieren", and the re-run of
// the people recognition. Failed calls show nothing and leave the cards as they were.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { fetchPersons, personRef, recognitionFailed, runPeopleRecognition, waitForJob, type Person } from '../../../api';
import { jobFailure } from '../../../api/jobOutcome';
import {
  FaceGroupCard,
  groupCardGap,
  groupCardMinWidth,
  keepSamePersons,
  NameSuggestions,
  useFaceGroups,
  useNearView,
  usePageData,
  type PageContext,
} from '../../../ui';
import { maxCardCrops, namedGroupToast, rerunToast } from './faceNaming';

export interface WhoIsThisPanelProps {
  ctx: PageContext;
  shootId: number;
  onChanged: () => void;
}

const hint =
  'Jede Gruppe ist eine Person. Name tippen, Enter – fertig für alle Bilder der Gruppe. Passt ein Gesicht nicht: ✕. Gegner oder Zuschauer: „Ignorieren“.';
const allNamed = 'Alle Gruppen sind benannt. 🎉 Einzelne Gesichter benennst du im Bild (Doppelklick auf ein Bild).';

const personList = 'who-persons';

// The focus moves to the next card a moment after the named one went away.
const nextFocusMs = 50;

// Thousands of groups: only the cards near the visible part are drawn, in runs of about this many
// within this distance of the view, and the card holding the focus with its neighbours.
const runCards = 30;
const marginPx = 800;
const columns = { minWidth: groupCardMinWidth, gap: groupCardGap };

// The panel moves the focus only while the user is not in a text field, so that a reload
// that brings a new first group never takes the field the user is typing in.
function userInField(): boolean {
  const active = document.activeElement;
  return active instanceof HTMLInputElement || active instanceof HTMLTextAreaElement || active instanceof HTMLSelectElement;
}

export function WhoIsThisPanel({ ctx, shootId, onChanged }: WhoIsThisPanelProps) {
  const { toast, tick, refreshJobs } = ctx;
  const [persons, setPersons] = useState<Person[]>([]);
  const [busy, setBusy] = useState(false);
  const fields = useRef(new Map<string, HTMLInputElement>());
  const focusedFirst = useRef(false);
  const reloadPersons = usePageData(fetchPersons, (next) => setPersons((held) => keepSamePersons(held, next)), [shootId, tick]);

  const { groups, typed, onType, onName, onIgnore, onTakeOut, reload } = useFaceGroups({
    shootId,
    tick,
    emptied: 'keep',
    ignoredToast: null,
    toast,
    personRef: (name) => personRef(name, persons),
    onNamed: (group, name, nextKey) => {
      toast(namedGroupToast(group.count, name));
      if (nextKey !== null) {
        setTimeout(() => {
          if (!userInField()) fields.current.get(nextKey)?.focus();
        }, nextFocusMs);
      }
      onChanged();
    },
  });
  const list = useRef<HTMLDivElement>(null);
  const keys = useMemo(() => groups.map((g) => g.key), [groups]);
  const { segments } = useNearView(list, { count: groups.length, runItems: runCards, margin: marginPx, columns, keys });

  useEffect(() => {
    // The first field takes the focus once, when the cards are first shown.
    if (focusedFirst.current || groups.length === 0) return;
    focusedFirst.current = true;
    if (!userInField()) fields.current.get(groups[0]!.key)?.focus();
  }, [groups]);

  const bindField = useCallback((key: string, field: HTMLInputElement | null) => {
    if (field === null) fields.current.delete(key);
    else fields.current.set(key, field);
  }, []);

  // Goes on when the panel is closed meanwhile: the toast and the page's reload still come.
  async function rerun() {
    setBusy(true);
    try {
      const jobId = await runPeopleRecognition(shootId);
      refreshJobs();
      const job = await waitForJob(jobId);
      reload();
      reloadPersons();
      onChanged();
      const failure = jobFailure(job, recognitionFailed);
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
      <NameSuggestions id={personList} persons={persons} />
      {groups.length === 0 ? (
        <div className="empty">{allNamed}</div>
      ) : (
        <div className="who-list" ref={list}>
          {segments.flatMap((s) =>
            s.kind === 'box'
              ? [<div key={`box-${s.from}`} className="who-box" style={{ height: `${s.height}px` }} />]
              : groups
                  .slice(s.from, s.to)
                  .map((group) => (
                    <FaceGroupCard
                      key={group.key}
                      group={group}
                      crops={maxCardCrops}
                      lazyCrops
                      nameList={personList}
                      text={typed[group.key] ?? ''}
                      onType={onType}
                      onName={onName}
                      onIgnore={onIgnore}
                      onTakeOut={onTakeOut}
                      bindField={bindField}
                    />
                  )),
          )}
        </div>
      )}
    </div>
  );
}
