// Headless Chromium on the built page, served by its own demo backend, with a small builder
// for shoots whose pictures carry exactly the names, faces, keywords and conflicts a test needs.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
// @ts-expect-error the demo backend is plain JavaScript
import { createDemoBackend } from '../../../tools/demo-backend/backend.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(here, '../../dist');

export const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export interface PictureSpec {
  people?: string[];
  faces?: number;
  keywords?: string[];
  check?: boolean;
}

export interface ShootSpec {
  name: string;
  pictures: PictureSpec[];
  job?: Record<string, unknown> | null;
  teams?: string[];
}

interface DemoHandle {
  listen(): Promise<{ url: string }>;
  close(): Promise<void>;
}

export interface Harness {
  url: string;
  browser: Browser;
  page: Page;
  control: (method: string, route: string, body?: unknown) => Promise<unknown>;
  close: () => Promise<void>;
}

export async function startHarness(): Promise<Harness> {
  const demo = createDemoBackend({ port: 0, dist, stepMs: 40 }) as DemoHandle;
  const { url } = await demo.listen();
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });
  // One page for all tests of a file: a new page costs seconds on a busy machine.
  const page = await browser.newPage({ viewport: { width: 1480, height: 940 } });
  const control = async (method: string, route: string, body?: unknown) => {
    const res = await fetch(`${url}/__control${route}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`${method} ${route}: ${res.status} ${await res.text()}`);
    return res.json();
  };
  return {
    url,
    browser,
    page,
    control,
    close: async () => {
      await browser.close();
      await demo.close();
    },
  };
}

// The demo's state for the given shoots (ids from 1 in list order, pictures numbered on).
export function buildState(shoots: ShootSpec[], teams: string[] = ['Team A', 'Team B']) {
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
  const shootRecords = shoots.map((spec, s) => {
    const id = s + 1;
    spec.pictures.forEach((p) => {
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
        ? [{ face_id: faces.length, face_person: 'A', face_person_id: 1, shirt_person: 'B', shirt_person_id: 2, shirt: ['number'], chosen: null }]
        : [];
      (p.keywords ?? []).forEach((k) => imageKeywords.push({ image_id: imageId, keyword_id: keywordId(k), state: 'manual' }));
      images.push({ id: imageId, shoot_id: id, filename: `IMG_${String(imageId).padStart(4, '0')}.CR3`, others, people_check: check });
    });
    let jobId = null;
    if (spec.job) {
      jobId = 100 + id;
      jobs.push({ id: jobId, kind: 'people', status: 'done', progress: 0, total: 0, message: null, error: null, shoot_id: id, ...spec.job });
    }
    return {
      id,
      name: spec.name,
      folder: `/home/test/${spec.name}`,
      settings: JSON.stringify({ teams: spec.teams ?? [] }),
      created: 1_700_000_000 + id,
      job_id: jobId,
      cover: null,
    };
  });
  // The backend lists the newest shoot first.
  return { shoots: shootRecords.reverse(), images, faces, persons, keywords, imageKeywords, jobs, suggestions: [] };
}

export async function setShoots(h: Harness, shoots: ShootSpec[], teams?: string[]) {
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', buildState(shoots, teams));
}

// The page loaded afresh on the home page, past the start screen, with exactly the given
// local storage.
export async function openHome(h: Harness, storage: Record<string, string> = {}): Promise<Page> {
  const { page } = h;
  if (!page.url().startsWith(h.url)) await page.goto(`${h.url}/favicon.svg`);
  await page.evaluate((entries) => {
    window.localStorage.clear();
    for (const [k, v] of Object.entries(entries)) window.localStorage.setItem(k, v);
  }, storage);
  await page.goto(`${h.url}/`);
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

export const cellIds = (page: Page) =>
  page.locator('.cellx').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export const pickedIds = (page: Page) =>
  page.locator('.cellx.picked').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export const currentId = (page: Page) =>
  page.locator('.cellx.sel').evaluateAll((cells) => cells.map((c) => Number(c.id.slice(2))));

export async function requests(h: Harness, method: string, prefix: string) {
  const list = (await h.control('GET', '/requests')) as { method: string; path: string; body: string | null }[];
  return list.filter((r) => r.method === method && r.path.startsWith(prefix));
}
