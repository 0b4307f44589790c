// The demo backend's settings, diagnostics, reset and held calls over real HTTP.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createDemoBackend } from './backend.js';

const demo = createDemoBackend({ port: 0, stepMs: 20 });
let base = '';

beforeAll(async () => {
  base = (await demo.listen()).url;
});
afterAll(() => demo.close());
beforeEach(() => call('POST', '/__control/reset'));

async function call(method, path, body = undefined) {
  const res = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: res.status, body: await res.json() };
}

describe('settings', () => {
  it('keeps what is sent back, fields it does not know included', async () => {
    const { body: settings } = await call('GET', '/api/settings');
    const next = { ...settings, develop: { ...settings.develop, punch: 1.5 }, extra: { a: 1 } };
    expect((await call('PUT', '/api/settings', next)).status).toBe(200);
    expect((await call('GET', '/api/settings')).body).toEqual(next);
  });

  it.each([
    ['a list', []],
    ['an object without a section', { denoise: {}, develop: {}, culling: {} }],
    ['sponsor words that are no list', { denoise: {}, develop: {}, culling: {}, keywords: {}, ignored_shirt_words: 'X' }],
  ])('refuses %s and keeps the old object', async (_, body) => {
    const before = (await call('GET', '/api/settings')).body;
    const answer = await call('PUT', '/api/settings', body);
    expect(answer.status).toBe(400);
    expect(typeof answer.body.detail).toBe('string');
    expect((await call('GET', '/api/settings')).body).toEqual(before);
  });
});

describe('diagnostics', () => {
  it('lists the failed jobs and lets a test replace single fields', async () => {
    const seeded = (await call('GET', '/api/logs')).body;
    expect(seeded.failed_jobs.map((j) => j.kind)).toEqual(['people']);
    expect(seeded.failed_jobs[0].error).toContain('Modell konnte nicht geladen werden');
    await call('PUT', '/__control/data', { diagnostics: { raw: null, dir: 'C:\\Logs' } });
    const changed = (await call('GET', '/api/logs')).body;
    expect(changed).toMatchObject({ raw: null, dir: 'C:\\Logs', version: seeded.version });
  });
});

describe('reset', () => {
  it('deletes the shoots and unnamed faces, keeps persons and their faces, and counts', async () => {
    const before = (await call('GET', '/__control/state')).body;
    const answer = await call('POST', '/api/reset', { confirm: 'personen-behalten' });
    expect(answer.body).toEqual({ shoots: before.shoots.length, styles: 2, persons: before.persons.length });
    const after = (await call('GET', '/__control/state')).body;
    expect(after.shoots).toEqual([]);
    expect(after.persons).toEqual(before.persons);
    expect(after.faces.length).toBeGreaterThan(0);
    expect(after.faces.every((f) => f.person_id !== null)).toBe(true);
  });

  it('wants the confirmation', async () => {
    expect((await call('POST', '/api/reset', {})).status).toBe(400);
    expect((await call('GET', '/api/shoots')).body.length).toBeGreaterThan(0);
  });
});

it('holds the calls of a path until they are released', async () => {
  await call('POST', '/__control/hold', { method: 'POST', path: '/api/reset' });
  let answered = false;
  const pending = call('POST', '/api/reset', { confirm: 'personen-behalten' }).then((a) => {
    answered = true;
    return a;
  });
  await expect.poll(async () => (await call('GET', '/__control/held')).body.waiting).toBe(1);
  expect(answered).toBe(false);
  expect((await call('GET', '/api/settings')).status).toBe(200);
  await call('POST', '/__control/release', { path: '/api/reset' });
  expect((await pending).status).toBe(200);
  expect((await call('POST', '/api/reset', { confirm: 'personen-behalten' })).status).toBe(200);
});
