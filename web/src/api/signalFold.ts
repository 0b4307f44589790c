// Change signals handed on folded: a signal is handed on at once when none was in the last
// `signalFoldMs`; the signals that come within that time after it are handed on as one count at
// its end. A flood of signals thus costs the page a few tasks a second instead of one per signal,
// while the first of a quiet moment still goes at once and every signal is still counted and
// followed by a hand-over that comes after it.
export const signalFoldMs = 100;

export interface SignalFolder {
  add(): void;
  // Drops what is pending and the timer.
  stop(): void;
}

export function createSignalFolder(deliver: (count: number) => void): SignalFolder {
  let pending = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;

  const close = () => {
    timer = undefined;
    if (pending === 0) return;
    const count = pending;
    pending = 0;
    timer = setTimeout(close, signalFoldMs);
    deliver(count);
  };

  return {
    add() {
      if (timer !== undefined) {
        pending += 1;
        return;
      }
      timer = setTimeout(close, signalFoldMs);
      deliver(1);
    },
    stop() {
      clearTimeout(timer);
      timer = undefined;
      pending = 0;
    },
  };
}
