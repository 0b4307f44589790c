import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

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
  // Imports point one way: pages → ui/ and api/ → framework/. The frame assembles the pages, so
  // no page reaches up into it or across into another page; ui/ and api/ know no page or frame.
  ...['home', 'people', 'settings', 'shoot'].map((page) => ({
    files: [`web/src/pages/${page}/**/*.{ts,tsx}`],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            { regex: '(^|/)frame(/|$)', message: 'A page gets what the frame hands it through its PageContext (ui/).' },
            {
              regex: `(^|/)(pages|${['home', 'people', 'settings', 'shoot'].filter((p) => p !== page).join('|')})(/|$)`,
              message: 'A page imports no other page: move the shared rule to api/ or ui/.',
            },
          ],
        },
      ],
    },
  })),
  {
    files: ['web/src/api/**/*.{ts,tsx}', 'web/src/ui/**/*.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        { patterns: [{ regex: '(^|/)(pages|frame|start)(/|$)', message: 'api/ and ui/ import no page, no frame.' }] },
      ],
    },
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
              importNames: ['apiClient', 'apiRequest', 'readAnswer', 'done'],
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
