import { describe, expect, it } from 'vitest';
import type { PersonImage } from './api';
import {
  bigViewCaption,
  canSave,
  digitsOnly,
  faceBoxStyle,
  imagesHint,
  notThisPerson,
  openingFields,
  saveToast,
  tileUrl,
} from './personDetail';

const image = (image_id: number, shoot: string, fields: Partial<PersonImage> = {}): PersonImage => ({
  image_id,
  face_id: null,
  filename: `IMG_${image_id}.JPG`,
  shoot,
  via: 'face',
  ...fields,
});

describe('save button', () => {
  const opening = openingFields({ id: 1, name: 'Luca Meier', number: null, team: null });

  it('reads null number and team as empty texts', () => {
    expect(opening).toEqual({ name: 'Luca Meier', number: '', team: '' });
  });

  it.each([
    [{ name: 'Luca Meier', number: '', team: '' }, false],
    [{ name: '  Luca Meier ', number: ' ', team: '  ' }, false],
    [{ name: 'Luca Meyer', number: '', team: '' }, true],
    [{ name: 'Luca Meier', number: '7', team: '' }, true],
    [{ name: 'Luca Meier', number: '', team: 'U17' }, true],
    [{ name: '', number: '7', team: 'U17' }, false],
    [{ name: '   ', number: '7', team: '' }, false],
  ])('%j enables it: %s', (fields, enabled) => {
    expect(canSave(fields, opening)).toBe(enabled);
  });

  it('is enabled by clearing a team the person had', () => {
    const withTeam = openingFields({ id: 1, name: 'Mia', number: '12', team: 'Damen' });
    expect(canSave({ name: 'Mia', number: '12', team: '' }, withTeam)).toBe(true);
  });

  it.each([
    [{ id: 3, name: 'Luca Meier', merged: true }, 'Mit „Luca Meier“ zusammengeführt'],
    [{ id: 1, name: 'Luca', merged: false }, 'Gespeichert'],
  ])('toast after saving %j', (result, text) => {
    expect(saveToast(result)).toBe(text);
  });
});

describe('number field', () => {
  it.each([
    ['12', '12'],
    ['1 2a', '12'],
    ['Nr. 7', '7'],
    ['٣7', '7'],
    ['abc', ''],
  ])('%j keeps %j', (typed, kept) => {
    expect(digitsOnly(typed)).toBe(kept);
  });
});

describe('hint line', () => {
  const tail = ' · Falsches Bild? Mit ✕ entfernen, Fotivela lernt daraus.';
  it.each([
    [null, 'lädt …'],
    [[], '0 Bilder'],
    [[image(1, 'Cup')], '1 Bilder · 1 Shoot'],
    [[image(1, 'Cup'), image(2, 'Cup')], '2 Bilder · 1 Shoot'],
    [[image(1, 'Cup'), image(2, 'Liga'), image(3, 'Cup')], '3 Bilder · 2 Shoots'],
  ])('for %j', (images, head) => {
    expect(imagesHint(images)).toBe(head + tail);
  });
});

describe('tiles and big view', () => {
  it.each([
    ['Luca Meier', 'Das ist nicht Luca'],
    ['Luca', 'Das ist nicht Luca'],
    [' Luca Meier', 'Das ist nicht '],
    ['', 'Das ist nicht '],
  ])('remove label for the name %j', (name, text) => {
    expect(notThisPerson(name)).toBe(text);
  });

  it('shows the face crop, or the preview for a picture without a face', () => {
    expect(tileUrl(image(5, 'Cup', { face_id: 42 }))).toBe('/api/faces/42/crop');
    expect(tileUrl(image(5, 'Cup'))).toBe('/api/images/5/preview');
  });

  it.each([
    [undefined, ''],
    [null, ''],
    [0, ''],
    [1_700_000_000, ' · 2023-11-14'],
  ])('caption with capture time %j', (capture_time, tail) => {
    const iso = (d: Date) => d.toISOString().slice(0, 10);
    expect(bigViewCaption(image(5, 'Cup', { capture_time }), iso)).toBe(`IMG_5.JPG · Cup${tail}`);
  });

  it.each([
    [[0.2, 0.1, 0.5, 0.6], { left: '20%', top: '10%', width: '30%', height: '50%' }],
    [[0, 0, 1, 1], { left: '0%', top: '0%', width: '100%', height: '100%' }],
    [undefined, null],
    [[0.1, 0.2, 0.3], null],
    [[0.1, 0.2, 'x', 0.4], null],
  ])('face frame for %j', (bbox, style) => {
    const got = faceBoxStyle(bbox as PersonImage['bbox']);
    if (style === null) return expect(got).toBeNull();
    const rounded = Object.fromEntries(Object.entries(got!).map(([k, v]) => [k, `${Math.round(parseFloat(v) * 1e6) / 1e6}%`]));
    expect(rounded).toEqual(style);
  });
});
