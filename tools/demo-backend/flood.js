// A flood of change signals for the tests and benchmarks: `rate` signals a second for `seconds`
// to every open socket, paced by the clock (so a late timer sends what is due at once), exactly
// rate × seconds signals in all. With `pauseAt`, the flood stops after that many signals until
// `resume`, and goes on at its pace from there: a test changes the backend at a known point of
// the flood, however slowly it runs.

const tickMs = 10;

export function createFlood(live) {
  let timer = null;
  let sent = 0;
  let total = 0;
  let pauseAt = null;
  let paused = false;
  let resume = () => {};
  const stop = () => {
    if (timer !== null) clearInterval(timer);
    timer = null;
    paused = false;
    resume = () => {};
  };
  return {
    start({ rate = 1000, seconds = 10, pauseAt: at = null } = {}) {
      stop();
      sent = 0;
      total = Math.max(0, Math.round(Number(rate) * Number(seconds)));
      pauseAt = Number.isInteger(at) && at > 0 && at < total ? at : null;
      // the signals are paced from `began`, moved on by the time spent paused
      let began = Date.now();
      const signal = JSON.stringify({ message: 'status' });
      const send = () => {
        const due = Math.min(total, Math.floor(((Date.now() - began) / 1000) * Number(rate)));
        const until = pauseAt !== null && sent < pauseAt ? Math.min(due, pauseAt) : due;
        for (; sent < until; sent++) live.send(signal);
        if (sent >= total) return stop();
        if (sent === pauseAt) {
          clearInterval(timer);
          paused = true;
          const pausedAt = Date.now();
          resume = () => {
            resume = () => {};
            paused = false;
            pauseAt = null;
            began += Date.now() - pausedAt;
            timer = setInterval(send, tickMs);
            send();
          };
        }
      };
      timer = setInterval(send, tickMs);
      send();
    },
    resume: () => resume(),
    stop,
    status: () => ({ running: timer !== null, paused, sent, total }),
  };
}
