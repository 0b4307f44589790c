// Injected by the window test (FOTIVELA_TEST_SCRIPT) at document start, after the framework's
// own script. Reports "name=value" lines through the test hook's testReport handler.
(() => {
  const report = (name, value) =>
    window.webkit.messageHandlers.testReport.postMessage(`${name}=${value}`);
  const ipc = window.__FOTIVELA_IPC__;
  report('object-before-page', typeof ipc === 'object' && ipc !== null);
  report('object-frozen', Object.isFrozen(ipc));
  report('object-enumerable', Object.keys(window).includes('__FOTIVELA_IPC__'));

  window.addEventListener('load', async () => {
    try {
      const raw = await window.webkit.messageHandlers.ipc.postMessage(
        JSON.stringify({ cmd: 'setup_status', args: {} }));
      report('setup_status', raw);
      const parsed = await ipc.invoke('setup_status', { ignored: true });
      report('setup_status-invoke-stage', parsed.stage);
      try {
        await ipc.invoke('gibt_es_nicht');
        report('unknown-command', 'resolved');
      } catch (error) {
        report('unknown-command', `${error instanceof Error}:${error.message}`);
      }
      report('inner-size', `${window.innerWidth}x${window.innerHeight}`);
      report('document-title', document.title);
    } catch (error) {
      report('probe-error', String(error));
    }
    report('done', 'true');
  });
})();
