// Headless Chromium on the built page, served with the demo backend at its own origin.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';

// The demo backend is plain JavaScript; this is the part of it the tests use.
interface DemoBackend {
  listen: () => Promise<{ port: number; url: string }>;
  close: () => Promise<void>;
}
type CreateDemoBackend = (options: { port: number; stepMs: number }) => DemoBackend;
const demoModule = new URL('../../../../tools/demo-backend/backend.js', import.meta.url).href;

export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export interface Harness {
  url: string;
  browser: Browser;
  control: (method: string, path: string, body?: unknown) => Promise<unknown>;
  newPage: (options?: { clipboard?: boolean }) => Promise<{ context: BrowserContext; page: Page }>;
  close: () => Promise<void>;
}

export async function startHarness(): Promise<Harness> {
  const { createDemoBackend } = (await import(/* @vite-ignore */ demoModule)) as { createDemoBackend: CreateDemoBackend };
  const demo = createDemoBackend({ port: 0, stepMs: 50 });
  const { url } = await demo.listen();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });
  const control = async (method: string, path: string, body?: unknown) => {
    const res = await fetch(`${url}/__control${path}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`control ${method} ${path}: ${res.status} ${await res.text()}`);
    return res.json();
  };
  const newPage = async ({ clipboard = false } = {}) => {
    const context = await browser.newContext({ viewport: { width: 1480, height: 940 } });
    if (clipboard) await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const page = await context.newPage();
    return { context, page };
  };
  return {
    url,
    browser,
    control,
    newPage,
    close: async () => {
      await browser.close();
      await demo.close();
    },
  };
}
