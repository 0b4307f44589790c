// Injected into the shell window at document start (FOTIVELA_TEST_SCRIPT) by shell-grid.mjs,
// which puts the settings line below in front of it. Opens the named shoot from the home page,
// then reports through the test hook's testReport handler:
//   paint=<ms>  from the moment the pictures' answer was read to the frame that shows the grid
//   click=<ms>  from the click on the shoot to that frame (the pictures' transfer and reading
//               included)
//   work=<ms>   per ArrowRight: from the start of a frame, where the key is sent, to the first
//               task after that frame's rendering (the step's own work, not the display's pace)
//   frame=<ms>  per ArrowRight: from the key to the next drawn frame (paced by the display)
//   scroll=<ms> per scroll of the grid by bench.scrollPx: from the scroll to the next drawn
//               frame (the web view reports no long tasks; this is the work a scroll causes)
//   done=1, or error=<text>
/* global window, document, MutationObserver, KeyboardEvent, requestAnimationFrame, bench -- bench: set by the line in front */
(() => {
  const report = (line) => window.webkit.messageHandlers.testReport.postMessage(line);
  let answered = null;
  const realFetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const res = await realFetch(input, init);
    const url = typeof input === 'string' ? input : input.url;
    if (/\/api\/shoots\/\d+\/images$/.test(url) && answered === null) {
      // the page reads the body as text, from the answer, from its blob
      const withText = (body) => {
        const text = body.text.bind(body);
        body.text = async () => {
          const read = await text();
          answered ??= performance.now();
          return read;
        };
        return body;
      };
      withText(res);
      // or piece by piece from its stream, read to its end
      if (res.body !== null) {
        const getReader = res.body.getReader.bind(res.body);
        res.body.getReader = () => {
          const reader = getReader();
          const read = reader.read.bind(reader);
          reader.read = async () => {
            const piece = await read();
            if (piece.done) answered ??= performance.now();
            return piece;
          };
          return reader;
        };
      }
      const blob = res.blob.bind(res);
      res.blob = async () => withText(await blob());
    }
    return res;
  };
  const afterRendering = () =>
    new Promise((resolve) => {
      const ch = new MessageChannel();
      ch.port1.onmessage = () => resolve(performance.now());
      ch.port2.postMessage(0);
    });
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => afterRendering().then(resolve)));
  const until = async (find) => {
    for (;;) {
      const found = find();
      if (found) return found;
      await new Promise((r) => setTimeout(r, 20));
    }
  };
  const key = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));

  window.addEventListener('load', async () => {
    try {
      const card = await until(() => [...document.querySelectorAll('.shoot-card')].find((c) => c.textContent.includes(bench.shoot)));
      const painted = new Promise((resolve) => {
        const obs = new MutationObserver(() => {
          if (document.querySelector('.cellx') === null) return;
          obs.disconnect();
          nextFrame().then(resolve);
        });
        obs.observe(document.body, { childList: true, subtree: true });
      });
      const clicked = performance.now();
      card.click();
      const at = await painted;
      report(`paint=${(at - answered).toFixed(1)}`);
      report(`click=${(at - clicked).toFixed(1)}`);
      await new Promise((r) => setTimeout(r, 300));
      for (let i = 0; i < bench.steps; i++) {
        const work = await new Promise((resolve) =>
          requestAnimationFrame(() => {
            const t0 = performance.now();
            key();
            afterRendering().then((t1) => resolve(t1 - t0));
          }),
        );
        report(`work=${work.toFixed(2)}`);
      }
      for (let i = 0; i < bench.steps; i++) {
        await nextFrame();
        const t0 = performance.now();
        key();
        report(`frame=${((await nextFrame()) - t0).toFixed(2)}`);
      }
      const grid = document.querySelector('.lib-grid');
      for (let i = 0; i < bench.scrolls; i++) {
        await nextFrame();
        const t0 = performance.now();
        grid.scrollBy(0, bench.scrollPx);
        report(`scroll=${((await nextFrame()) - t0).toFixed(2)}`);
      }
      report(`current=${document.querySelector('.cellx.sel')?.id ?? 'none'}`);
      report('done=1');
    } catch (error) {
      report(`error=${String(error)}`);
    }
  });
})();
