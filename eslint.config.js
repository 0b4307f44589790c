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
