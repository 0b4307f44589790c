// One run at a time of a reload (or a save). A trigger while a run is on its way only marks that
// one more run follows it, however many triggers come meanwhile: a flood of triggers costs at
// most two runs per round trip, and every trigger is still followed by a run that starts after
// it, so what the run brings ends equal to the backend. Runs never overlap, so their answers
// arrive in the order they were asked for. A failed run is dropped like a successful one.
export function coalesce(run: () => Promise<unknown>): () => void {
  let running = false;
  let again = false;
  const start = () => {
    running = true;
    new Promise((resolve) => resolve(run()))
      .catch(() => undefined)
      .finally(() => {
        running = false;
        if (again) {
          again = false;
          start();
        }
      });
  };
  return () => {
    if (running) again = true;
    else start();
  };
}
