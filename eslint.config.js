import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';
import webLayers from './scripts/eslint-layers.js';

export default tseslint.config(
  { ignores: ['web/dist/**', 'build/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    files: ['web/**/*.{ts,tsx}', 'tools/**/*.d.ts'],
    extends: [...tseslint.configs.strict],
    plugins: { 'react-hooks': reactHooks },
    languageOptions: { globals: { ...globals.browser } },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/no-non-null-assertion': 'off',
    },
  },
  // Imports point down the folders of web/src, as the table scripts/web-layers.txt says (which
  // scripts/check-layers.sh reads too): the frame assembles the pages, so no page reaches up into
  // it or across into another page, and api/ and framework/ know nothing above them. Each file's
  // folder and page come from its path, so a new page or folder gets the rule at once.
  {
    files: ['web/src/**/*.{ts,tsx,js,mjs}'],
    plugins: { layers: webLayers },
    rules: { 'layers/direction': 'error' },
  },
  // The backend client is for the operations alone: api/ and a page's own api.ts call it, and
  // every other file calls those operations, each of which reads its answer with a checked
  // reader. (A rule of its own, so that it adds to the import rules of the folders above.)
  {
    files: ['web/src/**/*.{ts,tsx}'],
    ignores: ['web/src/api/**', 'web/src/pages/**/api.ts'],
    rules: {
      '@typescript-eslint/no-restricted-imports': [
        'error',
        {
          patterns: [
            { regex: '(^|/)api/request$', message: 'Call the operation of api/ or of the page\'s api.ts instead.' },
            {
              regex: '(^|/)api(/index)?$',
              importNames: ['apiClient', 'apiRequest', 'readAnswer', 'readListAnswer', 'done'],
              message: 'Only api/ and a page\'s api.ts call the backend client; call their operation instead.',
            },
          ],
        },
      ],
    },
  },
  // No value from outside (a backend answer, a shell message) gets its type by a cast: it gets
  // it from a checked reader.
  {
    files: ['web/src/**/*.{ts,tsx}'],
    ignores: ['web/src/**/*.test.{ts,tsx}'],
    rules: { '@typescript-eslint/consistent-type-assertions': ['error', { assertionStyle: 'never' }] },
  },
  // A type predicate (`v is T`) is a cast the compiler does not check. Only the loose readers
  // write one, of which every record's reader is made (its type, reader and check from one
  // description of its fields, `api/shape.ts`), and the id of a started job gets its brand by
  // one; predicates the compiler infers from a check are fine.
  {
    files: ['web/src/**/*.{ts,tsx}'],
    ignores: ['web/src/api/loose.ts', 'web/src/api/shape.ts', 'web/src/api/path.ts', 'web/src/api/jobs.ts'],
    rules: {
      'no-restricted-syntax': [
        'error',
        { selector: 'TSTypePredicate', message: 'Read the value with a reader of api/ (api/shape.ts) instead of a type predicate.' },
      ],
    },
  },
  {
    // Scripts the shell's window tests inject into the page.
    files: ['shell/**/*.js'],
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    files: ['web/tests/**/*.ts', 'web/*.config.ts', 'tools/**/*.{js,ts}', 'scripts/**/*.{js,mjs}', 'eslint.config.js'],
    languageOptions: { globals: { ...globals.node } },
  },
);
