// One run at a time of a reload (or a save). A trigger while a run is on its way only marks that
// one more run follows it, however many triggers come meanwhile: a flood of triggers costs at
// most two runs per round trip, and every trigger is still followed by a run that starts after
// it, so what the runs bring ends equal to the backend. A failed run is dropped like a
// successful one.
//
// A run loads, then answers with the step that applies what it brought. A run on its way for
// longer than `loadBoundMs` (an answer that may never come) no longer holds the next one back;
// and only the newest run started applies its answer, so a late answer of an older run can never
// overwrite what a newer one brought.
export const loadBoundMs = 10_000;

export type CoalescedRun = () => Promise<() => void>;

export function coalesce(run: CoalescedRun): () => void {
  let newest = 0;
  // The newest run is on its way and within its bound.
  let holding = false;
  let again = false;
  const start = () => {
    const number = ++newest;
    holding = true;
    const release = () => {
      if (number !== newest || !holding) return;
      holding = false;
      if (again) {
        again = false;
        start();
      }
    };
    const bound = setTimeout(release, loadBoundMs);
    new Promise<() => void>((resolve) => resolve(run()))
      .then((apply) => {
        if (number === newest) apply();
      })
      .catch(() => undefined)
      .finally(() => {
        clearTimeout(bound);
        release();
      });
  };
  return () => {
    if (holding) again = true;
    else start();
  };
}
