// A flood of change signals for the tests and benchmarks: `rate` signals a second for `seconds`
// to every open socket, paced by the clock (so a late timer sends what is due at once), exactly
// rate × seconds signals in all.

const tickMs = 10;

export function createFlood(live) {
  let timer = null;
  let sent = 0;
  let total = 0;
  const stop = () => {
    if (timer !== null) clearInterval(timer);
    timer = null;
  };
  return {
    start({ rate = 1000, seconds = 10 } = {}) {
      stop();
      sent = 0;
      total = Math.max(0, Math.round(Number(rate) * Number(seconds)));
      const began = Date.now();
      const signal = JSON.stringify({ message: 'status' });
      const send = () => {
        const due = Math.min(total, Math.floor(((Date.now() - began) / 1000) * Number(rate)));
        for (; sent < due; sent++) live.send(signal);
        if (sent >= total) stop();
      };
      timer = setInterval(send, tickMs);
      send();
    },
    stop,
    status: () => ({ running: timer !== null, sent, total }),
  };
}
