import { describe, expect, it } from 'vitest';
import { apiPath, encodeQueryComponent, isPathId } from './path';

describe('query encoding', () => {
  it.each([
    ["az-AZ_09.!~*'()", "az-AZ_09.!~*'()"],
    ['/home/a b', '%2Fhome%2Fa%20b'],
    ['C:\\Fotos\\Zürich', 'C%3A%5CFotos%5CZ%C3%BCrich'],
    ['a&b=c?d#e+f%', 'a%26b%3Dc%3Fd%23e%2Bf%25'],
    ['Fan 🎉', 'Fan%20%F0%9F%8E%89'],
    // a lone surrogate cannot be UTF-8: it goes as U+FFFD instead of throwing
    ['x\uD800y', 'x%EF%BF%BDy'],
  ])('%s', (text, encoded) => expect(encodeQueryComponent(text)).toBe(encoded));
});

describe('paths built from backend ids', () => {
  it.each<[string, string]>([
    [apiPath`/api/images/${101}/faces`, '/api/images/101/faces'],
    [apiPath`/api/shoots/${3}/clusters/${17}/assign`, '/api/shoots/3/clusters/17/assign'],
    [apiPath`/api/jobs/${'job-7'}/finish`, '/api/jobs/job-7/finish'],
    [apiPath`/api/images/${'../keywords?'}/persons`, '/api/images/..%2Fkeywords%3F/persons'],
    [apiPath`/api/faces/${'5#x'}/crop`, '/api/faces/5%23x/crop'],
    [apiPath`/api/images/${'%2e%2e'}/thumb`, '/api/images/%252e%252e/thumb'],
    [apiPath`/api/keywords/${'Zürich 1'}`, '/api/keywords/Z%C3%BCrich%201'],
    [apiPath`/api/persons/${4}/face?v=${2}`, '/api/persons/4/face?v=2'],
    [apiPath`/api/import/info?folder=${'/a b/../c'}`, '/api/import/info?folder=%2Fa%20b%2F..%2Fc'],
    [apiPath`/api/import/info?folder=${''}`, '/api/import/info?folder='],
    [apiPath`/api/health`, '/api/health'],
  ])('%s', (built, path) => {
    expect(built).toBe(path);
    // whatever the id held, the address stays on the path it was built for
    expect(new URL(built, 'http://127.0.0.1:8765').pathname).toBe(path.split('?')[0]);
  });

  it.each<[unknown]>([[''], ['.'], ['..'], [null], [undefined], [{ id: 1 }], [[1]], [NaN], [Infinity], [true]])(
    'refuses %j as a path segment',
    (id) => {
      expect(isPathId(id)).toBe(false);
      expect(() => apiPath`/api/images/${id as number}/thumb`).toThrow(/Ungültige Kennung/);
    },
  );

  it('refuses a query value that is no text or number', () => {
    expect(() => apiPath`/api/persons/4/face?v=${null as unknown as number}`).toThrow();
  });
});
