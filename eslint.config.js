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
