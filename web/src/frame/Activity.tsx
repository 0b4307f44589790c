import { finishJobNow, type Job } from '../api';
import type { PageContext } from '../ui';
import { firstErrorLine } from '../api/jobOutcome';
import { activeJobs, failedJobToShow, jobBarWidth, jobMessage } from './jobView';

type ActivityProps = Pick<PageContext, 'jobs' | 'toast' | 'go' | 'refreshJobs'>;

export function Activity({ jobs, toast, go, refreshJobs }: ActivityProps) {
  const active = activeJobs(jobs);
  const failed = failedJobToShow(jobs);

  const finishNow = (job: Job) => {
    finishJobNow(job.id).then(
      () => {
        toast('Stil wird mit den bisher analysierten Bildern fertiggestellt');
        refreshJobs();
      },
      () => undefined,
    );
  };

  return (
    <div className="activity">
      {active.map((job) => (
        <div key={String(job.id)} className="act">
          <div className="act-msg">{jobMessage(job)}</div>
          <div className="bar">
            <div style={{ width: jobBarWidth(job) }} />
          </div>
          {job.kind === 'train_profile' && (
            <button
              type="button"
              className="link small"
              title="Mit den bisher analysierten Bildern den Stil jetzt erstellen"
              onClick={() => finishNow(job)}
            >
              Jetzt fertigstellen
            </button>
          )}
        </div>
      ))}
      {failed && (
        <div
          className="act error"
          role="button"
          title={failed.error ?? ''}
          onClick={() => {
            toast(firstErrorLine(failed.error, 'Fehler'), 'error');
            go({ name: 'settings' });
          }}
        >
          Letzte Aufgabe fehlgeschlagen – Protokoll
        </div>
      )}
    </div>
  );
}
