// Injected into the shell's page by the test hooks (FOTIVELA_TEST_SCRIPT). Checks the policy,
// the commands and the choosers from inside the page and reports "name=value" lines; the steps
// that need the pointer or a chooser are driven by context_checks.sh, which waits for the line
// that asks for them. context_checks.sh puts the path of the page's live worker in place of
// __LIVE_WORKER__.
(() => {
  'use strict';
  const report = (name, value) =>
    window.webkit.messageHandlers.testReport.postMessage(
      `${name}=${typeof value === 'string' ? value : JSON.stringify(value)}`);
  const violations = [];
  document.addEventListener('securitypolicyviolation', (e) => violations.push(e.blockedURI));

  const tryFetch = async (url) => {
    try {
      const response = await fetch(url);
      return `ok ${response.status}`;
    } catch {
      return 'blocked';
    }
  };
  const tryWebSocket = (url) =>
    new Promise((resolve) => {
      let socket;
      try {
        socket = new WebSocket(url);
      } catch {
        resolve('blocked');
        return;
      }
      socket.onmessage = (event) => {
        resolve(`message ${event.data}`);
        socket.close();
      };
      socket.onerror = () => resolve('blocked');
      socket.onclose = () => resolve('blocked');
    });
  // The page's own live connection: the worker it starts, and the first message that worker
  // hands the page after the report that its socket opened.
  const NativeWorker = window.Worker;
  window.Worker = class extends NativeWorker {
    constructor(url, options) {
      super(url, options);
      if (!String(url).includes('__LIVE_WORKER__')) return;
      let first = true;
      this.addEventListener('message', (event) => {
        if (event.data?.type === 'opened') return;
        if (first) report('app-live-worker', `message ${JSON.stringify(event.data)}`);
        first = false;
      });
    }
  };
  // A worker of the page's own assets or a blob address; the live worker is told to connect to
  // `socket`, and its first message after the report that its socket opened is the answer.
  const tryWorker = (src, socket) =>
    new Promise((resolve) => {
      let worker;
      try {
        worker = new NativeWorker(src, { type: 'module' });
      } catch {
        resolve('blocked');
        return;
      }
      worker.onmessage = (event) => {
        if (event.data?.type === 'opened') return;
        resolve(`message ${JSON.stringify(event.data)}`);
        worker.postMessage({ type: 'stop' });
      };
      worker.onerror = () => resolve('blocked');
      worker.postMessage({ type: 'start', url: socket });
    });
  const tryImage = (src) =>
    new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(`loaded ${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => resolve('failed');
      image.src = src;
    });
  const invoke = async (cmd, args) => {
    try {
      return `ok ${JSON.stringify(await window.__FOTIVELA_IPC__.invoke(cmd, args))}`;
    } catch (error) {
      return `error ${error.message}`;
    }
  };
  const asDataUrl = (blob) =>
    new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.readAsDataURL(blob);
    });

  // Reads back every dropped path and a file beside the first one that was not dropped.
  async function readDropped(paths) {
    const beside = paths.length > 0 ? `${paths[0].slice(0, paths[0].lastIndexOf('/'))}/b.csv` : '';
    for (const path of [...paths, beside]) {
      report('drop-read', `${path} ${await invoke('plugin:webview|read_dropped_file', { path })}`);
    }
    report('drop-read-done', '1');
  }

  // The four drop events as the page-side webview module subscribes to them.
  async function listenToDrops() {
    const ipc = window.__FOTIVELA_IPC__;
    for (const event of ['fotivela://drag-enter', 'fotivela://drag-over', 'fotivela://drag-drop',
                         'fotivela://drag-leave']) {
      const handler = ipc.registerCallback((message) => {
        report('drop-event', `${message.event.replace('fotivela://drag-', '')} ${JSON.stringify(message.payload)}`);
        if (event === 'fotivela://drag-drop') readDropped(message.payload.paths);
      });
      await ipc.invoke('plugin:event|listen', { event, handler });
    }
  }

  async function checks() {
    await listenToDrops();
    const script = document.createElement('script');
    script.textContent = 'window.__inlineScriptRan = true;';
    document.head.appendChild(script);
    report('inline-script-ran', window.__inlineScriptRan === true);
    let evalRan;
    try {
      evalRan = eval('true');
    } catch {
      evalRan = false;
    }
    report('eval-ran', evalRan);

    const box = document.createElement('div');
    box.setAttribute('style', 'position: absolute; width: 123px; height: 7px');
    document.body.appendChild(box);
    report('inline-style-width', getComputedStyle(box).width);
    box.remove();

    const page = await fetch('/index.html');
    report('policy-header', page.headers.get('content-security-policy'));
    const missing = await fetch('/gibt-es-nicht.html');
    report('missing-policy-header', `${missing.status} ${missing.headers.get('content-security-policy')}`);
    report('fetch-own-origin', `ok ${page.status}`);
    report('fetch-backend', await tryFetch('http://127.0.0.1:8765/api/health'));
    report('fetch-other-port', await tryFetch('http://127.0.0.1:8766/api/health'));
    report('fetch-other-host', await tryFetch('http://localhost:8765/api/health'));
    report('ws-backend', await tryWebSocket('ws://127.0.0.1:8765/api/ws'));
    report('ws-other-port', await tryWebSocket('ws://127.0.0.1:8766/api/ws'));
    // The worker's socket to another port is left trying; the check of the other origin's log
    // at the end sees whether any attempt got through.
    tryWorker('__LIVE_WORKER__', 'ws://127.0.0.1:8766/api/ws');
    report('worker-live', await tryWorker('__LIVE_WORKER__', 'ws://127.0.0.1:8765/api/ws'));
    const blobWorker = URL.createObjectURL(new Blob(['postMessage("ran")'], { type: 'text/javascript' }));
    report('worker-blob', await tryWorker(blobWorker, ''));

    report('img-backend', await tryImage('http://127.0.0.1:8765/pixel.png'));
    report('img-other-port', await tryImage('http://127.0.0.1:8766/pixel.png'));
    const pixel = await (await fetch('http://127.0.0.1:8765/pixel.png')).blob();
    report('img-blob', await tryImage(URL.createObjectURL(pixel)));
    report('img-data', await tryImage(await asDataUrl(pixel)));

    report('setup_status', await invoke('setup_status'));
    report('start_dragging', await invoke('plugin:window|start_dragging'));
    report('close', await invoke('plugin:window|close'));
    report('set_size', await invoke('plugin:window|set_size', { value: { width: 10, height: 10 } }));
    report('app-version', await invoke('plugin:app|version'));
    report('menu-new', await invoke('plugin:menu|new'));
    report('violations', violations.filter((uri) => uri.includes('8766') || uri.includes('localhost')).length > 0);
    report('checks-done', '1');

    // The choosers: the test script answers the first with Escape and the second with a path.
    report('chooser-folder', await invoke('plugin:dialog|open', {
      options: { directory: true, multiple: false, title: 'Ordner wählen (Test)' },
    }));
    report('chooser-file', await invoke('plugin:dialog|open', {
      options: { multiple: false, title: 'Datei wählen (Test)', filters: [{ name: 'txt', extensions: ['txt'] }] },
    }));

    // The drag strip: the test script double-clicks it twice and then drags it.
    const strip = document.createElement('div');
    strip.setAttribute('data-fotivela-drag-region', '');
    strip.setAttribute('style', 'position: fixed; top: 0; left: 0; right: 0; height: 30px; z-index: 2147483647');
    document.body.appendChild(strip);
    window.addEventListener('resize', () => report('size', `${window.innerWidth}x${window.innerHeight}`));
    let releases = 0;
    strip.addEventListener('mouseup', () => report('strip-release', String(++releases)));
    const rect = strip.getBoundingClientRect();
    report('strip', `${Math.round(rect.left + 200)} ${Math.round(rect.top + 15)}`);
  }

  window.addEventListener('load', () => {
    checks().catch((error) => report('probe-error', String(error && error.stack || error)));
  });
})();
