// Jobs that advance over time: queued, running with progress events, then done or failed.
// Every change of status sends a change signal; tests can script the outcome of the next jobs.

const STEP_MESSAGES = {
  people: (i, n) => `Gesichter erkennen: Bild ${i} von ${n}`,
  pipeline: (i, n) => `Verarbeite Bild ${i} von ${n}`,
  keyword_suggest: (i, n) => `Bilder durchsuchen: ${i} von ${n}`,
  tag_export: (i, n) => `XMP schreiben: ${i} von ${n}`,
  export: (i, n) => `Exportiere ${i} von ${n}`,
  lightroom_pull: (i, n) => `Lightroom lesen: ${i} von ${n}`,
  lightroom_push: (i, n) => `Lightroom schreiben: ${i} von ${n}`,
  learn_people: (i, n) => `Personen lernen: ${i} von ${n}`,
  train_profile: (i, n) => `Stil lernen: Bild ${i} von ${n}`,
};

export function createJobRunner({ getState, emit, signal, stepMs = 300 }) {
  const timers = new Set();
  const outcomes = [];
  const running = new Map();

  const later = (ms, fn) => {
    const t = setTimeout(() => {
      timers.delete(t);
      fn();
    }, ms);
    timers.add(t);
  };

  function end(job, status, error = null) {
    const entry = running.get(job.id);
    running.delete(job.id);
    job.status = status;
    job.error = error;
    job.updated_at = Math.floor(Date.now() / 1000);
    if (status === 'done') job.message = job.doneMessage;
    if (status === 'done') entry?.onDone?.();
    signal();
  }

  function step(job, plan) {
    if (job.status !== 'running') return;
    if (plan.failAt !== null && job.progress >= plan.failAt) return end(job, plan.status, plan.error);
    if (job.progress >= job.total) {
      if (plan.hold) return;
      return end(job, plan.status === 'failed' || plan.status === 'cancelled' ? plan.status : 'done', plan.error);
    }
    job.progress += 1;
    job.message = (STEP_MESSAGES[job.kind] ?? ((i, n) => `Schritt ${i} von ${n}`))(job.progress, job.total);
    emit({ job_id: job.id, progress: job.progress, total: job.total, message: job.message });
    later(plan.stepMs, () => step(job, plan));
  }

  function takeOutcome(kind) {
    const i = outcomes.findIndex((o) => o.kind === undefined || o.kind === kind);
    return i < 0 ? {} : outcomes.splice(i, 1)[0];
  }

  // Starts a job; `onDone` runs when it ends with "done".
  function start({ kind, total, shootId = null, onDone, doneMessage }) {
    const state = getState();
    const outcome = takeOutcome(kind);
    const job = {
      id: state.next.job++,
      kind,
      status: 'queued',
      progress: 0,
      total: outcome.total ?? total,
      message: 'In der Warteschlange',
      error: null,
      shoot_id: shootId,
      updated_at: Math.floor(Date.now() / 1000),
      // a scripted outcome may end with any message, null included
      doneMessage: 'message' in outcome ? outcome.message : (doneMessage ?? 'Fertig'),
    };
    const status = outcome.status ?? 'done';
    const plan = {
      status,
      error: 'error' in outcome ? outcome.error : status === 'failed' ? 'Aufgabe fehlgeschlagen' : null,
      stepMs: outcome.stepMs ?? stepMs,
      hold: outcome.hold === true,
      failAt: status === 'failed' || status === 'cancelled' ? Math.floor(job.total / 2) : null,
    };
    state.jobs.unshift(job);
    running.set(job.id, { onDone });
    signal();
    later(plan.stepMs, () => {
      // a job ended while it was queued stays ended
      if (job.status !== 'queued') return;
      job.status = 'running';
      job.message = 'Starte …';
      signal();
      later(plan.stepMs, () => step(job, plan));
    });
    return job;
  }

  // Ends a running job now (the early finish of a style training, or a test's release).
  function finish(jobId, status = 'done', error = null) {
    const job = getState().jobs.find((j) => j.id === jobId);
    if (!job || (job.status !== 'running' && job.status !== 'queued')) return false;
    end(job, status, error);
    return true;
  }

  return {
    start,
    finish,
    script: (list) => outcomes.push(...list),
    stopAll() {
      timers.forEach(clearTimeout);
      timers.clear();
      running.clear();
      outcomes.length = 0;
    },
  };
}
