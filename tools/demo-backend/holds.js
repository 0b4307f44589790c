// Held requests: a test holds the calls of one path, sees them arrive, and releases them when it
// has looked at the page's waiting state.

export function createHolds() {
  const rules = [];
  const waiting = [];
  const matches = (rule, method, path) => (rule.method ?? method) === method && rule.path === path;
  return {
    hold({ method, path }) {
      rules.push({ method, path });
    },
    // Resolves at once for a path that is not held.
    wait(method, path) {
      if (!rules.some((rule) => matches(rule, method, path))) return null;
      return new Promise((resolve) => waiting.push({ method, path, resolve }));
    },
    // Lets the held calls of a path go on (all of them without a path) and stops holding it.
    release(path) {
      for (let i = rules.length - 1; i >= 0; i--) if (path === undefined || rules[i].path === path) rules.splice(i, 1);
      for (let i = waiting.length - 1; i >= 0; i--) {
        if (path !== undefined && waiting[i].path !== path) continue;
        waiting[i].resolve();
        waiting.splice(i, 1);
      }
    },
    waitingCount: () => waiting.length,
  };
}
