// Injected by the window test (FOTIVELA_TEST_SCRIPT) at document start, after the framework's
// own script. Reports "name=value" lines through the test hook's testReport handler.
//
// It uses the page's own bridge object, as any script of the application's page could, and
// first tries to catch the bridge's secret the way such a script would: it wraps, before any
// call, the message handler's postMessage (on the handler and on its prototype) and everything
// else a call could pass through (Function.prototype.call/apply/bind, JSON, String and its
// methods, Promise and its methods), and looks for the secret in every text they see. Raw texts
// (the byte-for-byte answer, a message nested beyond the limit) go through the bridge object
// too: its answers are read where the page's JSON.parse sees them, and JSON.stringify is made to
// give the text the probe wants posted.
(() => {
  const report = (name, value) =>
    window.webkit.messageHandlers.testReport.postMessage(`${name}=${value}`);
  const ipc = window.__FOTIVELA_IPC__;
  report('object-before-page', typeof ipc === 'object' && ipc !== null);
  report('object-frozen', Object.isFrozen(ipc));
  report('object-enumerable', Object.keys(window).includes('__FOTIVELA_IPC__'));
  if (!ipc) return;

  // --- the wrappers ------------------------------------------------------------------------------
  const apply = Reflect.apply;
  const exec = RegExp.prototype.exec;
  const secretLike = /[0-9a-f]{64}/;
  const seen = { calls: 0, secret: 0 };
  let inside = false;
  const look = (value) => {
    if (typeof value === 'string' && apply(exec, secretLike, [value]) !== null) seen.secret++;
  };
  const wrap = (owner, name) => {
    const original = owner[name];
    if (typeof original !== 'function') return;
    const wrapper = function (...args) {
      if (!inside) {
        inside = true;
        seen.calls++;
        look(this);
        args.forEach(look);
        inside = false;
      }
      return new.target ? Reflect.construct(original, args, new.target) : apply(original, this, args);
    };
    // A wrapped constructor keeps its prototype and, through its own, its static methods.
    if (original.prototype !== undefined) {
      Object.defineProperty(wrapper, 'prototype', { value: original.prototype });
      Object.setPrototypeOf(wrapper, original);
    }
    try {
      Object.defineProperty(owner, name, { value: wrapper, writable: true, configurable: true });
    } catch {
      // a property that cannot be redefined keeps its own value, unwatched
    }
  };
  const channel = window.webkit.messageHandlers.ipc;
  const post = channel.postMessage.bind(channel);  // the probe's own raw posts, without a secret
  wrap(Object.getPrototypeOf(channel), 'postMessage');
  wrap(channel, 'postMessage');
  for (const name of ['call', 'apply', 'bind']) wrap(Function.prototype, name);
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  let lastParsed = null;
  let rawNext = null;
  JSON.parse = function (text, ...rest) {
    if (typeof text === 'string') lastParsed = text;
    return apply(parse, this, [text, ...rest]);
  };
  JSON.stringify = function (...args) {
    if (rawNext !== null) {
      const text = rawNext;
      rawNext = null;
      return text;
    }
    return apply(stringify, this, args);
  };
  wrap(JSON, 'parse');
  wrap(JSON, 'stringify');
  for (const owner of [String.prototype, Promise.prototype, Promise]) {
    for (const name of Object.getOwnPropertyNames(owner)) {
      if (name !== 'constructor' && name !== 'prototype') wrap(owner, name);
    }
  }
  wrap(window, 'String');
  wrap(window, 'Promise');

  const outcome = (promise) =>
    promise.then((answer) => `answer ${answer}`, (error) => `error ${error.message ?? error}`);
  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const framed = (src) =>
    new Promise((resolve) => {
      const frame = document.createElement('iframe');
      frame.src = src;
      frame.addEventListener('load', () => resolve(frame), { once: true });
      document.body.append(frame);
    });

  window.addEventListener('load', async () => {
    try {
      // The part of a call that runs at once goes through the wrappers (String, JSON.stringify,
      // Promise.prototype.then) but shows none of them the secret; neither does its answer.
      seen.calls = 0;
      const call = ipc.invoke('setup_status', { ignored: true });
      report('invoke-through-wrappers', seen.calls >= 2);
      const parsed = await call;
      report('setup_status-invoke-stage', parsed.stage);
      report('setup_status', lastParsed);
      try {
        await ipc.invoke('gibt_es_nicht');
        report('unknown-command', 'resolved');
      } catch (error) {
        report('unknown-command', `${error instanceof Error}:${error.message}`);
      }
      report('secret-seen', seen.secret);
      report('inner-size', `${window.innerWidth}x${window.innerHeight}`);
      report('document-title', document.title);
      report('secret-not-global', Object.getOwnPropertyNames(window).some((name) => {
        try { return apply(exec, secretLike, [`${window[name]}`]) !== null; } catch { return false; }
      }));

      // Messages without the secret, or with another one, are refused, whatever they ask for.
      const status = stringify({ cmd: 'setup_status', args: {} });
      report('no-secret', await outcome(post(status)));
      report('wrong-secret', await outcome(post(`${'0'.repeat(64)}${status}`)));
      report('not-a-text', await outcome(post({ cmd: 'setup_status' })));

      // Beyond the limits: an answer, and the shell answers on.
      const deep = 100000;
      rawNext = `{"cmd":"setup_status","args":{"a":${'['.repeat(deep)}${']'.repeat(deep)}}}`;
      report('deep', await outcome(ipc.invoke('setup_status')));
      report('after-deep', await outcome(ipc.invoke('setup_status').then((s) => s.stage)));
      report('huge', await outcome(ipc.invoke('setup_status', { text: 'x'.repeat(200 * 1000 * 1000) })));
      report('after-huge', await outcome(ipc.invoke('setup_status').then((s) => s.stage)));
      report('nul-path', await outcome(ipc.invoke('plugin:webview|read_dropped_file', { path: '\u0000' })));

      // A frame of the application's own origin gets no bridge, and its messages are refused.
      const frame = await framed('/no-such-page');
      report('frame-object', typeof frame.contentWindow.__FOTIVELA_IPC__);
      const frameChannel = frame.contentWindow.webkit?.messageHandlers?.ipc;
      report('frame-post', frameChannel ? await outcome(frameChannel.postMessage(status)) : 'no channel');
      // The frame shows an error page of our origin: under the policy, no script of its own
      // runs there (inline, string evaluation, string timers) that could reach the bridge.
      const reach = 'parent.__frameReached = (parent.__frameReached || []).concat(typeof parent.__FOTIVELA_IPC__)';
      const inFrame = frame.contentWindow;
      const script = frame.contentDocument.createElement('script');
      script.textContent = reach;
      frame.contentDocument.documentElement.append(script);
      for (const run of [() => inFrame.eval(reach), () => new inFrame.Function(reach)()]) {
        try { run(); } catch { /* refused: nothing ran */ }
      }
      await new Promise((resolve) => {
        try { inFrame.setTimeout(reach, 0); } catch { /* refused: nothing ran */ }
        inFrame.setTimeout(resolve, 0);
      });
      report('frame-reached', String(window.__frameReached ?? 'nothing'));

      // The window stays on the application's pages: a navigation, a new window, a frame of
      // another origin and a link with a target are all refused (the site logs what reaches it).
      const foreign = 'http://127.0.0.1:8766';
      report('open', String(window.open(`${foreign}/window-open`)));
      const link = document.createElement('a');
      link.href = `${foreign}/link-target-blank`;
      link.target = '_blank';
      document.body.append(link);
      link.click();
      location.href = `${foreign}/navigation`;
      await wait(1500);
      report('still-here', location.href);
    } catch (error) {
      report('probe-error', String(error));
    }
    report('done', 'true');
  });
})();
