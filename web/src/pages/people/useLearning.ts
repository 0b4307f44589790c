// Teaching persons in bulk: a learn job from a catalog, a folder or picture files, and roster
// imports from a chosen or a dropped file.
import { useState } from 'react';
import { errorText, isDesktop, readDroppedFile, waitForJob, type Job } from '../../api';
import type { PageContext } from '../../ui';
import { sendRoster, startLearning } from './api';
import { learnEndToast, rosterTeamFromFileName, rosterTeamFromPath, rosterToast, teamOr, type LearnSource } from './people';
import { rosterText } from './rosterText';

interface LearningDeps {
  ctx: PageContext;
  teamField: string;
  reloadPersons: () => void;
}

export function useLearning({ ctx, teamField, reloadPersons }: LearningDeps) {
  const [learnProgress, setLearnProgress] = useState<Job | null>(null);
  const { toast, refreshJobs } = ctx;

  async function learnPeople(source: LearnSource) {
    try {
      const jobId = await startLearning(source, teamField);
      refreshJobs();
      const job = await waitForJob(jobId, setLearnProgress);
      setLearnProgress(null);
      const end = learnEndToast(job);
      toast(end.msg, end.kind);
      reloadPersons();
    } catch (err) {
      setLearnProgress(null);
      toast(errorText(err), 'error');
    }
  }

  async function postRoster(team: string, source: { csv: string } | { path: string }) {
    try {
      toast(rosterToast(await sendRoster(team, source), team));
      reloadPersons();
    } catch (err) {
      toast(errorText(err), 'error');
    }
  }

  const importRoster = (text: string, fileName: string) =>
    postRoster(
      teamOr(teamField, () => rosterTeamFromFileName(fileName)),
      { csv: text },
    );

  // Inside the shell the page reads the dropped file itself, so that it is decoded as a chosen
  // one is (a Windows-1252 spreadsheet export keeps its umlauts); nothing is sent when the
  // read fails.
  async function importRosterPath(path: string) {
    const team = teamOr(teamField, () => rosterTeamFromPath(path));
    if (!isDesktop) return postRoster(team, { path });
    let csv: string;
    try {
      csv = rosterText(await readDroppedFile(path));
    } catch (err) {
      toast(errorText(err), 'error');
      return;
    }
    return postRoster(team, { csv });
  }

  return { learnProgress, learnPeople, importRoster, importRosterPath };
}
