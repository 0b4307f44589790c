// The browser harness with a small builder for shoots whose pictures carry exactly the names,
// faces, keywords and conflicts a test needs, and helpers to open the home and shoot pages.
import type { Browser, Page } from 'playwright-core';
import { launchChromium, openPage, startBackend, type Backend, type OpenOptions } from './harness';

export interface PictureSeed {
  people?: string[];
  faces?: number;
  keywords?: string[];
  check?: boolean;
}

export interface ShootSeed {
  name: string;
  pictures: PictureSeed[];
  job?: Record<string, unknown> | null;
  teams?: string[];
}

export interface Harness {
  url: string;
  browser: Browser;
  backend: Backend;
  page: Page;
  standIn: Awaited<ReturnType<typeof openPage>>['standIn'];
  control: (method: string, route: string, body?: unknown) => Promise<unknown>;
  close: () => Promise<void>;
}

export async function startHarness(): Promise<Harness> {
  const backend = await startBackend(40);
  const browser = await launchChromium();
  const control = async (method: string, route: string, body?: unknown) => {
    const res = await fetch(`${backend.url}/__control${route}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`${method} ${route}: ${res.status} ${await res.text()}`);
    return res.json();
  };
  let current: { close: () => Promise<void> } | null = null;
  const h: Harness = {
    url: backend.url,
    browser,
    backend,
    page: undefined as unknown as Page,
    standIn: undefined as unknown as Harness['standIn'],
    control,
    close: async () => {
      await current?.close();
      await browser.close();
      await backend.close();
    },
  };
  // Each test gets a new page; the previous one is closed first, with its live socket.
  opener.set(h, async (options: OpenOptions) => {
    await current?.close();
    const opened = await openPage(browser, backend, options);
    current = opened;
    h.page = opened.page;
    h.standIn = opened.standIn;
    return opened.page;
  });
  return h;
}

const opener = new WeakMap<Harness, (options: OpenOptions) => Promise<Page>>();

// The demo's state for the given shoots (ids from 1 in list order, pictures numbered on).
export function buildState(shoots: ShootSeed[], teams: string[] = ['Team A', 'Team B']) {
  const persons: { id: number; name: string; number: null; team: string | null }[] = [];
  const personId = (name: string) => {
    let p = persons.find((x) => x.name === name);
    if (!p) {
      p = { id: persons.length + 1, name, number: null, team: teams[persons.length % teams.length] ?? null };
      persons.push(p);
    }
    return p.id;
  };
  const keywords: { id: number; name: string; prompt: string }[] = [];
  const keywordId = (name: string) => {
    let k = keywords.find((x) => x.name === name);
    if (!k) {
      k = { id: keywords.length + 1, name, prompt: '' };
      keywords.push(k);
    }
    return k.id;
  };
  const images: Record<string, unknown>[] = [];
  const faces: Record<string, unknown>[] = [];
  const imageKeywords: Record<string, unknown>[] = [];
  const jobs: Record<string, unknown>[] = [];
  const shootRecords = shoots.map((plan, s) => {
    const id = s + 1;
    plan.pictures.forEach((p) => {
      const imageId = images.length + 1;
      const names = p.people ?? [];
      const faceCount = p.faces ?? names.length;
      const others: { person_id: number; via: string }[] = [];
      names.forEach((name, k) => {
        if (k >= faceCount) others.push({ person_id: personId(name), via: '#manuell' });
      });
      for (let k = 0; k < faceCount; k++) {
        const name = names[k];
        faces.push({
          id: faces.length + 1,
          image_id: imageId,
          shoot_id: id,
          person_id: name === undefined ? null : personId(name),
          cluster_id: null,
          ignored: false,
          bbox: [0.2, 0.2, 0.4, 0.5],
        });
      }
      const check = p.check
        ? [
            {
              face_id: faces.length,
              face_person: 'A',
              face_person_id: 1,
              shirt_person: 'B',
              shirt_person_id: 2,
              shirt: ['number'],
              chosen: null,
            },
          ]
        : [];
      (p.keywords ?? []).forEach((k) => imageKeywords.push({ image_id: imageId, keyword_id: keywordId(k), state: 'manual' }));
      images.push({ id: imageId, shoot_id: id, filename: `IMG_${String(imageId).padStart(4, '0')}.CR3`, others, people_check: check });
    });
    let jobId = null;
    if (plan.job) {
      jobId = 100 + id;
      jobs.push({
        id: jobId,
        kind: 'people',
        status: 'done',
        progress: 0,
        total: 0,
        message: null,
        error: null,
        shoot_id: id,
        ...plan.job,
      });
    }
    return {
      id,
      name: plan.name,
      folder: `/home/test/${plan.name}`,
      settings: JSON.stringify({ teams: plan.teams ?? [] }),
      created: 1_700_000_000 + id,
      job_id: jobId,
      cover: null,
    };
  });
  // The backend lists the newest shoot first.
  return { shoots: shootRecords.reverse(), images, faces, persons, keywords, imageKeywords, jobs, suggestions: [] };
}

export async function setShoots(h: Harness, shoots: ShootSeed[], teams?: string[]) {
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', buildState(shoots, teams));
}

// A new page on the home page, past the start screen, with exactly the given local storage;
// `desktop` runs it with the stand-in of the shell's bridge; `beforeLoad` prepares the page
// further (routes, init scripts) before it loads.
export async function openHome(
  h: Harness,
  storage: Record<string, string> = {},
  desktop?: OpenOptions['desktop'],
  workerSockets?: OpenOptions['workerSockets'],
): Promise<Page> {
  const page = await opener.get(h)!({
    desktop,
    workerSockets,
    beforeLoad: async (p) => {
      await p.addInitScript((entries) => {
        window.localStorage.clear();
        for (const [k, v] of Object.entries(entries)) window.localStorage.setItem(k, v);
      }, storage);
    },
  });
  await page.locator('.page.home').waitFor();
  return page;
}

export async function openShoot(h: Harness, name: string, storage?: Record<string, string>): Promise<Page> {
  const page = await openHome(h, storage);
  await page.locator('.shoot-card', { hasText: name }).click();
  await page.locator('.lib').waitFor();
  return page;
}

// Tells the page that the backend's data changed, as the backend does after every change.
export const signalChange = (h: Harness) => h.control('POST', '/push', { events: [{ message: 'status' }] });

export const cellIds = (page: Page) => page.locator('.cellx').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export const pickedIds = (page: Page) => page.locator('.cellx.picked').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export const currentId = (page: Page) => page.locator('.cellx.sel').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export async function requests(h: Harness, method: string, prefix: string) {
  const list = (await h.control('GET', '/requests')) as { method: string; path: string; body: string | null }[];
  return list.filter((r) => r.method === method && r.path.startsWith(prefix));
}
