// Injected by the window test (FOTIVELA_TEST_SCRIPT) at document start, after the framework's
// own script. Reports "name=value" lines through the test hook's testReport handler.
//
// It learns the bridge's secret the way any script of the application's own page could: by
// wrapping the message handler's postMessage, which the injected object calls. With it, it posts
// raw texts (the byte-for-byte answer, messages beyond the limits); without it, it checks that
// the shell refuses.
(() => {
  const report = (name, value) =>
    window.webkit.messageHandlers.testReport.postMessage(`${name}=${value}`);
  const ipc = window.__FOTIVELA_IPC__;
  report('object-before-page', typeof ipc === 'object' && ipc !== null);
  report('object-frozen', Object.isFrozen(ipc));
  report('object-enumerable', Object.keys(window).includes('__FOTIVELA_IPC__'));
  if (!ipc) return;

  const channel = window.webkit.messageHandlers.ipc;
  const post = channel.postMessage.bind(channel);
  let secret = null;
  channel.postMessage = (text) => {
    if (secret === null) secret = text.slice(0, text.indexOf('{'));
    return post(text);
  };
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
      const parsed = await ipc.invoke('setup_status', { ignored: true });
      report('setup_status-invoke-stage', parsed.stage);
      report('secret-length', secret === null ? 0 : secret.length);
      report('setup_status', await post(`${secret}${JSON.stringify({ cmd: 'setup_status', args: {} })}`));
      try {
        await ipc.invoke('gibt_es_nicht');
        report('unknown-command', 'resolved');
      } catch (error) {
        report('unknown-command', `${error instanceof Error}:${error.message}`);
      }
      report('inner-size', `${window.innerWidth}x${window.innerHeight}`);
      report('document-title', document.title);

      // Messages without the secret, or with another one, are refused, whatever they ask for.
      const status = JSON.stringify({ cmd: 'setup_status', args: {} });
      report('no-secret', await outcome(post(status)));
      report('wrong-secret', await outcome(post(`${'0'.repeat(secret.length)}${status}`)));
      report('not-a-text', await outcome(post({ cmd: 'setup_status' })));
      report('secret-not-global', Object.getOwnPropertyNames(window).some((name) => {
        try { return String(window[name]).includes(secret); } catch { return false; }
      }));

      // Beyond the limits: an answer, and the shell answers on.
      const deep = 100000;
      report('deep', await outcome(post(
        `${secret}{"cmd":"setup_status","args":{"a":${'['.repeat(deep)}${']'.repeat(deep)}}}`)));
      report('after-deep', await outcome(ipc.invoke('setup_status').then((s) => s.stage)));
      report('huge', await outcome(ipc.invoke('setup_status', { text: 'x'.repeat(200 * 1000 * 1000) })));
      report('after-huge', await outcome(ipc.invoke('setup_status').then((s) => s.stage)));

      // A frame of the application's own origin gets no bridge, and its messages are refused.
      const frame = await framed('/no-such-page');
      report('frame-object', typeof frame.contentWindow.__FOTIVELA_IPC__);
      const frameChannel = frame.contentWindow.webkit?.messageHandlers?.ipc;
      report('frame-post', frameChannel ? await outcome(frameChannel.postMessage(status)) : 'no channel');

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
