// @vitest-environment node
// The lint rules that keep every backend call in its operation: only api/ and a page's api.ts
// use the client, and no source types a value by a cast or by a type predicate of its own.
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';

const root = fileURLToPath(new URL('../../..', import.meta.url));
const eslint = new ESLint({ cwd: root });
// The first lint loads the whole configuration and its plugins, which takes seconds on a busy
// machine.
const lintTime = 60_000;

async function problems(file: string, text: string): Promise<string[]> {
  const [result] = await eslint.lintText(text, { filePath: `${root}/${file}` });
  return (result?.messages ?? []).map((m) => m.ruleId ?? m.message);
}

describe('who may call the backend client', () => {
  const importClient = "import { apiClient } from '../../api';\nexport const load = () => apiClient.get('/api/overview');\n";
  it.each([
    ['a page component', 'web/src/pages/home/Probe.tsx', importClient, ['@typescript-eslint/no-restricted-imports']],
    [
      'a page hook, through the module itself',
      'web/src/pages/home/useProbe.ts',
      "export { apiRequest } from '../../api/request';\n",
      ['@typescript-eslint/no-restricted-imports'],
    ],
    ['the frame', 'web/src/frame/Probe.ts', importClient.replace('../../api', '../api'), ['@typescript-eslint/no-restricted-imports']],
    ["a page's api.ts", 'web/src/pages/home/api.ts', importClient, []],
    [
      'api/ itself',
      'web/src/api/probe.ts',
      "import { apiClient } from './request';\nexport const load = () => apiClient.get('/api/overview');\n",
      [],
    ],
  ])(
    '%s: %j',
    async (_, file, text, rules) => {
      expect(await problems(file, text)).toEqual(rules);
    },
    lintTime,
  );

  it(
    'refuses an answer typed by a cast',
    async () => {
      const text =
        "import { fetchOverview } from '../../api';\nexport const teams = async () => ((await fetchOverview()) as { t: string[] }).t;\n";
      expect(await problems('web/src/pages/home/probe.ts', text)).toEqual(['@typescript-eslint/consistent-type-assertions']);
    },
    lintTime,
  );

  // A type predicate is a cast the compiler does not check: a record's shape would be written a
  // second time, where the reader cannot see it.
  const predicate = "export const isPicture = (p: unknown): p is { id: number } => typeof p === 'object';\n";
  it.each([
    ["a page's api.ts", 'web/src/pages/shoot/api.ts', ['no-restricted-syntax']],
    ['the readers of api/', 'web/src/api/records.ts', ['no-restricted-syntax']],
    ['a component', 'web/src/pages/shoot/grid/Probe.tsx', ['no-restricted-syntax']],
    ['the loose readers', 'web/src/api/loose.ts', []],
  ])(
    'a type predicate in %s: %j',
    async (_, file, rules) => {
      expect(await problems(file, predicate)).toEqual(rules);
    },
    lintTime,
  );

  it(
    'lets the compiler infer a predicate from a check',
    async () => {
      const text = "export const texts = (v: unknown[]) => v.filter((x) => typeof x === 'string');\n";
      expect(await problems('web/src/pages/shoot/api.ts', text)).toEqual([]);
    },
    lintTime,
  );
});
