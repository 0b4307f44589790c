import type { Job } from '../../api';
import { jobBarPercent, jobStripMessage } from './shootView';

export function JobStrip({ job }: { job: Job }) {
  return (
    <div className="lib-progress">
      <div className="bar">
        <div style={{ width: `${jobBarPercent(job)}%` }} />
      </div>
      <span className="muted lib-msg">{jobStripMessage(job)}</span>
    </div>
  );
}

export function FailureLine({ text, onRetry }: { text: string; onRetry: () => void }) {
  return (
    <div className="lib-progress">
      <span className="lib-msg">{text}</span>
      <button type="button" className="primary small" onClick={onRetry}>
        Nochmals
      </button>
    </div>
  );
}
