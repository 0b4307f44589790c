import { describe, expect, it } from 'vitest';
import type { Job } from '../../../api';
import { jobFailure } from '../../../api/jobOutcome';
import { saveRequest } from './api';
import {
  catalogOptions,
  defaultRoot,
  jobFraction,
  lastComponent,
  readMode,
  saveResultText,
  saveTarget,
  syncResultText,
} from './dialogView';

describe('default root', () => {
  it.each([
    ['D:\\Fotos\\Match', 'D:\\Fotos'],
    ['/Volumes/Karte/Match/', '/Volumes/Karte'],
    ['/Match', ''],
    ['D:\\Fotos/Match\\', 'D:\\Fotos'],
    // no last component to cut: stays whole
    ['Match', 'Match'],
    ['D:\\', 'D:\\'],
    ['/Bilder//', '/Bilder//'],
    ['', ''],
    // a shoot without a folder has no default root
    [null, ''],
    [undefined, ''],
  ])('%j gives %j', (folder, root) => {
    expect(defaultRoot(folder)).toBe(root);
  });
});

describe('target', () => {
  it.each([
    ['D:\\Fotos', 'Match – mit Namen', 'D:\\Fotos/Match – mit Namen'],
    ['/Bilder/', 'Export', '/Bilder/Export'],
    ['/Bilder//', 'Export', '/Bilder//Export'],
    ['/Bilder', '  Export  ', '/Bilder/Export'],
    ['/Bilder/', '   ', '/Bilder/'],
    ['', 'Export', '/Export'],
    ['', '', ''],
    // only a "/" is dropped before the name
    ['D:\\Fotos\\', 'X', 'D:\\Fotos\\/X'],
  ])('root %j and folder %j give %j', (root, name, target) => {
    expect(saveTarget(root, name)).toBe(target);
  });

  it.each([
    ['D:\\Fotos/Match – mit Namen', 'Match – mit Namen'],
    ['D:\\Fotos\\Match', 'Match'],
    ['/Bilder/', ''],
    ['Export', 'Export'],
  ])('the last component of %j is %j', (target, last) => {
    expect(lastComponent(target)).toBe(last);
  });
});

describe('save request', () => {
  const form = { template: '/L/Leer.lrcat', target: '/Bilder/Export', peopleOnly: true };
  it('sends the tag export for "inplace" and "copy", the catalog export without the people-only flag', () => {
    expect(saveRequest(4, { ...form, mode: 'inplace' })).toEqual({
      path: '/api/shoots/4/tag-export',
      body: { target: '/Bilder/Export', only_with_people: true, inplace: true },
    });
    expect(saveRequest(4, { ...form, mode: 'copy', peopleOnly: false })).toEqual({
      path: '/api/shoots/4/tag-export',
      body: { target: '/Bilder/Export', only_with_people: false, inplace: false },
    });
    expect(saveRequest(4, { ...form, mode: 'catalog' })).toEqual({
      path: '/api/shoots/4/export',
      body: {
        target: '/Bilder/Export',
        formats: ['xmp', 'catalog'],
        copy_mode: 'hardlink',
        include_rejected: true,
        template: '/L/Leer.lrcat',
      },
    });
  });

  it.each([
    ['copy', 'copy'],
    ['catalog', 'catalog'],
    ['', 'inplace'],
    ['Catalog', 'inplace'],
  ])('a stored mode %j reads as %j', (stored, mode) => {
    expect(readMode(stored)).toBe(mode);
  });
});

const job = (extra: Partial<Job>): Job => ({ id: 3, kind: 'tag_export', status: 'done', ...extra });

describe('job outcome', () => {
  it.each([
    [{ progress: 3, total: 4 }, 0.75],
    [{ progress: 3, total: 0 }, 0],
    [{ progress: 3, total: null }, 0],
    [{ progress: 3 }, 0],
    [{ total: 4 }, 0],
  ])('progress of %j is %d', (fields, fraction) => {
    expect(jobFraction(job(fields))).toBe(fraction);
  });

  it.each([
    [{ status: 'done', error: 'egal' }, null],
    [{ status: 'failed', error: 'Ziel nicht beschreibbar\nTraceback …' }, 'Ziel nicht beschreibbar'],
    [{ status: 'cancelled', error: null }, 'Speichern fehlgeschlagen'],
    [{ status: 'failed' }, 'Speichern fehlgeschlagen'],
    [{ status: 'failed', error: '' }, 'Speichern fehlgeschlagen'],
    [{ status: 'failed', error: '  \n\n' }, 'Speichern fehlgeschlagen'],
  ] as [Partial<Job>, string | null][])('%j fails with %j', (fields, text) => {
    expect(jobFailure(job(fields), 'Speichern fehlgeschlagen')).toBe(text);
  });

  it.each([
    ['12 Bilder gespeichert -> /Bilder/Export', '12 Bilder gespeichert'],
    ['a -> b -> c', 'a'],
    ['12 Bilder gespeichert', '12 Bilder gespeichert'],
    ['Pfeil->ohne Abstand', 'Pfeil->ohne Abstand'],
    [null, ''],
    [undefined, ''],
  ])('save message %j shows %j', (message, text) => {
    expect(saveResultText(message)).toBe(text);
  });

  it.each([
    ['3 Namen übernommen', '3 Namen übernommen'],
    ['', ''],
    [null, 'Fertig'],
    [undefined, 'Fertig'],
  ])('sync message %j shows %j', (message, text) => {
    expect(syncResultText(message)).toBe(text);
  });
});

describe('catalog select', () => {
  const texts = (chosen: string, known: string[]) => catalogOptions(chosen, known).map((o) => o.text);
  it('lists a foreign chosen catalog first and the placeholder only while nothing is chosen', () => {
    expect(texts('/x/Alt.lrcat', ['/a.lrcat', '/b.lrcat'])).toEqual(['/x/Alt.lrcat', '/a.lrcat', '/b.lrcat']);
    expect(texts('/b.lrcat', ['/a.lrcat', '/b.lrcat'])).toEqual(['/a.lrcat', '/b.lrcat']);
    expect(texts('', ['/a.lrcat'])).toEqual(['/a.lrcat', '– Katalog wählen –']);
    expect(catalogOptions('', [])).toEqual([{ value: '', text: '– Katalog wählen –' }]);
  });
});
