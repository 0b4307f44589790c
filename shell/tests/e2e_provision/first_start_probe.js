// Injected by the first-start window test (FOTIVELA_TEST_SCRIPT) at document start. Follows the
// setup channel as the start screen does (listen to "setup", then ask setup_status for the
// current record) and, once the stage is "bereit", probes the backend's health endpoint with
// 1000 ms between failed attempts. Reports "name=value" lines through the test hook.
(() => {
  const report = (name, value) =>
    window.webkit.messageHandlers.testReport.postMessage(`${name}=${value}`);
  const ipc = window.__FOTIVELA_IPC__;
  let probing = false;

  const probeHealth = async () => {
    for (let attempt = 1; ; attempt += 1) {
      try {
        const response = await fetch('http://127.0.0.1:8765/api/health');
        if (response.ok) {
          report('health', `${response.status} ${await response.text()}`);
          report('health-attempts', attempt);
          report('done', 'true');
          return;
        }
      } catch (error) {
        report('health-failure', String(error));
      }
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
  };

  const seen = (status) => {
    report('status', `${status.stage} | ${status.message} | ${status.progress} | ${status.done} | ${status.error}`);
    if (status.error) report('done', 'error');
    if (status.stage === 'bereit' && !probing) {
      probing = true;
      probeHealth();
    }
  };

  const handler = ipc.registerCallback((message) => seen(message.payload));
  ipc
    .invoke('plugin:event|listen', { event: 'setup', handler })
    .then(async (id) => {
      report('listening', id);
      const current = await ipc.invoke('setup_status');
      report('current', `${current.stage} | ${current.message}`);
      if (current.stage === 'bereit' && !probing) {
        probing = true;
        probeHealth();
      }
    })
    .catch((error) => report('probe-error', String(error)));
})();
