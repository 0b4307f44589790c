// A shoot "Gruppen" with exactly the faces, groups and persons a face-naming test needs, and
// helpers that see what reached the backend and what reached the page's window.
import type { Page } from 'playwright-core';
import { requests, type Harness } from './shoot-fixture';

const person = (id: number, name: string) => ({ id, name, number: null, team: null });
export const persons = [person(1, 'Mia Gerber'), person(2, 'Lea Huber'), person(3, 'Nina Schmid')];

export type Face = { id: number; image: number; cluster?: number | null; person?: number | null };

export function faceRecords(faces: Face[]) {
  return faces.map((f) => ({
    id: f.id,
    image_id: f.image,
    shoot_id: 1,
    person_id: f.person ?? null,
    cluster_id: f.cluster ?? null,
    ignored: false,
    bbox: [0.2, 0.2, 0.4, 0.5],
  }));
}

// One shoot "Gruppen" of the given pictures (ids from 1) and faces; the request log emptied.
export async function setShoot(h: Harness, images: Record<string, unknown>[], faces: Face[]) {
  await h.control('POST', '/reset', { empty: true });
  await h.control('PUT', '/data', {
    shoots: [{ id: 1, name: 'Gruppen', folder: '/home/test/Gruppen', settings: '{}', created: 1_700_000_000, job_id: null, cover: null }],
    images: images.map((img, i) => ({ id: i + 1, shoot_id: 1, filename: `IMG_${i + 1}.CR3`, ...img })),
    faces: faceRecords(faces),
    persons,
    jobs: [],
  });
  await h.control('DELETE', '/requests');
}

// The JSON bodies of the calls to exactly this path.
export const bodies = async (h: Harness, method: string, path: string) =>
  (await requests(h, method, path)).filter((r) => r.path === path).map((r) => (r.body === null ? null : JSON.parse(r.body)));

// Runs the action, waits for the page to receive the answer of that call and to draw after it.
export async function answered(page: Page, method: string, path: string, action: () => Promise<unknown>) {
  const answer = page.waitForResponse((r) => r.request().method() === method && new URL(r.url()).pathname === path);
  await action();
  await answer;
  await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}

export const toastTexts = (page: Page) => page.locator('.toast').allTextContents();

// Records every key-down that reaches the window, as the shoot page's shortcuts would see it.
export const watchWindowKeys = (page: Page) =>
  page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { seenKeys: string[] }).seenKeys = seen;
    window.addEventListener('keydown', (e) => seen.push(e.key));
  });

export const windowKeys = (page: Page) => page.evaluate(() => (window as unknown as { seenKeys: string[] }).seenKeys);

// Toasts shown so far get a mark, so that a wait sees only the toasts that come after it.
export const markToasts = (page: Page) =>
  page.evaluate(() => document.querySelectorAll('.toast').forEach((t) => t.setAttribute('data-seen', '')));

export const newToast = (page: Page, kind: 'ok' | 'error', text: string) =>
  page.locator(`.toast.${kind}:not([data-seen])`, { hasText: text });
