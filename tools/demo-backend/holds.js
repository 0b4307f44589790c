// Held requests: a test holds the calls of one path, sees them arrive, and releases them when it
// has looked at the page's waiting state.

export function createHolds() {
  const rules = [];
  const waiting = [];
  const matches = (rule, method, path) => (rule.method ?? method) === method && rule.path === path;
  return {
    // `times`: how many calls the rule holds (all without it).
    hold({ method, path, times }) {
      rules.push({ method, path, left: typeof times === 'number' ? times : Infinity });
    },
    // Resolves at once for a path that is not held.
    wait(method, path) {
      const rule = rules.find((r) => r.left > 0 && matches(r, method, path));
      if (rule === undefined) return null;
      rule.left -= 1;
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
