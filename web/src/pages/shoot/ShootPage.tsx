// The library view of one shoot: header, job strip, filter bar, the browsing view or one of
// the two panels, the bottom bar, and the two dialogs.
import { lazy, Suspense, useCallback, useMemo, useState, type CSSProperties } from 'react';
import { runPeopleRecognition, waitForJob } from '../../api';
import type { PageContext } from '../../ui';
import { limitTeams, rerunPipeline } from './api';
import { FilterBar } from './FilterBar';
import { BottomBar } from './grid/BottomBar';
import { BrowseView } from './grid/BrowseView';
import { useBrowseHandlers, useBrowseState } from './grid/useBrowse';
import { FailureLine, JobStrip } from './JobStrip';
import { applyKeyword, type ApplyKeyword } from './panels/applyKeyword';
import { KeywordPanel } from './panels/KeywordPanel';
import { WhoIsThisPanel } from './panels/WhoIsThisPanel';
import { ShootHeader, type Panel } from './ShootHeader';
import {
  failureText,
  filterPictures,
  followedJob,
  isActiveJob,
  sharedKeywords,
  teamChangeToast,
  teamLimit,
  type Segment,
} from './shootView';
import { usePicturePoll, useShootData, useTeams } from './useShootData';

// The two dialogs are fetched when first opened, so that the start needs less script.
const LightroomSyncDialog = lazy(() => import('./dialogs/LightroomSyncDialog').then((m) => ({ default: m.LightroomSyncDialog })));
const SaveNamesDialog = lazy(() => import('./dialogs/SaveNamesDialog').then((m) => ({ default: m.SaveNamesDialog })));

// Limits the recognition to one team (or none) and runs it again; a failure shows nothing, also
// a start whose answer names no job (nothing is waited for then).
async function changeTeam(id: number, team: string, ctx: PageContext, reload: () => void) {
  try {
    await limitTeams(id, team);
    const jobId = await runPeopleRecognition(id);
    ctx.refreshJobs();
    await waitForJob(jobId);
    reload();
    ctx.toast(teamChangeToast(team));
  } catch {
    // the job strip and the failure line show whatever the job list holds
  }
}

// The cell size as the variable the grid's columns are laid out by.
const cellStyle = (cellSize: number): CSSProperties & { '--cell': string } => ({ '--cell': `${cellSize}px` });

export function ShootPage({ ctx, id }: { ctx: PageContext; id: number }) {
  const { shoot, pictures, summary, keywordNames, reload, loadPictures } = useShootData(id, ctx.tick);
  const teams = useTeams();
  const [segment, setSegment] = useState<Segment>('all');
  const [person, setPerson] = useState('');
  const [keyword, setKeyword] = useState('');
  const [panel, setPanel] = useState<Panel>(null);
  const [saveOpen, setSaveOpen] = useState(false);
  const [syncOpen, setSyncOpen] = useState(false);
  const browse = useBrowseState();

  const job = followedJob(shoot, ctx.jobs);
  const active = isActiveJob(job);
  usePicturePoll(active, loadPictures);

  const { counts, persons, keywords } = summary;
  const filtered = useMemo(() => filterPictures(pictures, { segment, person, keyword }), [pictures, segment, person, keyword]);
  const { picks } = browse.pickState;
  const shared = useMemo(() => sharedKeywords(keywords, pictures, picks), [keywords, pictures, picks]);

  const handlers = useBrowseHandlers({
    browse,
    list: filtered,
    keysBlocked: shoot === null || panel !== null || saveOpen || syncOpen,
  });

  const { toast } = ctx;
  const apply: ApplyKeyword = useCallback((name, ids, state) => applyKeyword({ toast }, reload, name, ids, state), [toast, reload]);

  const { setIndex } = browse;
  const filterTo =
    <T,>(set: (value: T) => void) =>
    (value: T) => {
      set(value);
      setIndex(0);
    };

  if (shoot === null) return <div className="page" />;

  const failure = failureText(job, counts.all);
  const retry = () => {
    rerunPipeline(id).then(
      () => {
        ctx.refreshJobs();
        reload();
      },
      () => undefined,
    );
  };
  const closePanel = () => setPanel(null);

  return (
    <div className="lib" style={cellStyle(browse.cellSize)}>
      <ShootHeader
        shoot={shoot}
        counts={counts}
        panel={panel}
        active={active}
        onPanel={setPanel}
        onSync={() => setSyncOpen(true)}
        onSave={() => setSaveOpen(true)}
      />
      {active && job !== null ? <JobStrip job={job} /> : failure !== null && <FailureLine text={failure} onRetry={retry} />}
      {panel === null && (
        <FilterBar
          counts={counts}
          segment={segment}
          persons={persons}
          person={person}
          keywords={keywords}
          keyword={keyword}
          teams={teams}
          team={teamLimit(shoot.settings)[0] ?? ''}
          active={active}
          onSegment={filterTo(setSegment)}
          onPerson={filterTo(setPerson)}
          onKeyword={filterTo(setKeyword)}
          onTeam={(team) => void changeTeam(id, team, ctx, reload)}
        />
      )}
      {panel === null ? (
        <BrowseView
          ctx={ctx}
          browse={browse}
          handlers={handlers}
          list={filtered}
          keywordNames={keywordNames}
          shared={shared}
          active={active}
          applyKeyword={apply}
          reload={reload}
        />
      ) : (
        <div className="lib-grid lib-who">
          {panel === 'who' ? (
            <WhoIsThisPanel ctx={ctx} shootId={id} onChanged={reload} />
          ) : (
            <KeywordPanel ctx={ctx} shootId={id} items={pictures} onChanged={reload} />
          )}
        </div>
      )}
      <BottomBar
        panelOpen={panel !== null}
        loupe={browse.loupe}
        cellSize={browse.cellSize}
        onGrid={() => {
          closePanel();
          browse.setLoupe(false);
        }}
        onLoupe={() => {
          closePanel();
          if (handlers.current !== undefined) browse.setLoupe(true);
        }}
        onCellSize={browse.storeCellSize}
      />
      <Suspense fallback={null}>
        {syncOpen && <LightroomSyncDialog ctx={ctx} shoot={shoot} onClose={() => setSyncOpen(false)} onDone={reload} />}
        {saveOpen && <SaveNamesDialog ctx={ctx} shoot={shoot} total={counts.all} named={counts.named} onClose={() => setSaveOpen(false)} />}
      </Suspense>
    </div>
  );
}
