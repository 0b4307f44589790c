// The diagnostics card: RAW reader, failed jobs, the end of the backend's log and the report.
import { useCallback, useEffect, useState } from 'react';
import { revealInFileManager } from '../../api';
import { firstLine } from '../../api/jobOutcome';
import type { ToastKind } from '../../ui';
import {
  copiedToast,
  copyFailedToast,
  diagnosticsReport,
  failedJobsHint,
  loadErrorText,
  logTail,
  rawLineClass,
  rawSentence,
  shownFailedJobs,
} from './diagnostics';
import { fetchDiagnostics } from './api';
import { SettingRow } from './SettingRow';
import type { Diagnostics } from './types';

export function LogPanel({ toast }: { toast: (msg: string, kind?: ToastKind) => void }) {
  const [diag, setDiag] = useState<Diagnostics | null>(null);

  const load = useCallback(() => {
    fetchDiagnostics().then(setDiag, (err: unknown) => toast(loadErrorText(err), 'error'));
  }, [toast]);

  useEffect(load, [load]);

  if (diag === null) return null;

  const copyReport = async () => {
    try {
      await navigator.clipboard.writeText(diagnosticsReport(diag));
      toast(copiedToast);
    } catch {
      toast(copyFailedToast, 'error');
    }
  };

  return (
    <div className="card logpanel">
      <SettingRow label="Protokoll" hint={failedJobsHint(diag)}>
        <div className="row">
          <button type="button" onClick={() => void copyReport()}>
            Protokoll kopieren
          </button>
          <button type="button" className="ghost" onClick={() => revealInFileManager(diag.dir).catch(() => {})}>
            Ordner öffnen
          </button>
          <button type="button" className="ghost" onClick={load}>
            Aktualisieren
          </button>
        </div>
      </SettingRow>
      <div className={rawLineClass(diag.raw)}>RAW-Leser: {rawSentence(diag.raw)}</div>
      {shownFailedJobs(diag.failed_jobs).map((job, i) => (
        <div key={`${String(job.id)}-${i}`} className="failed-job">
          <b>{job.kind}</b>: {firstLine(job.error)}
        </div>
      ))}
      <pre className="logtext">{logTail(diag.log)}</pre>
    </div>
  );
}
