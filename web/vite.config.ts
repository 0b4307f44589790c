import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const root = fileURLToPath(new URL('.', import.meta.url));

// The shell embeds exactly what this build writes (every file of dist, listed anew at each
// shell build): the page, two logos, the application script, the style sheet, the four
// framework modules and the pages and dialogs, each of these its own lazy chunk, and the
// chunks they share.
export default defineConfig({
  root,
  publicDir: 'public',
  oxc: { jsx: { runtime: 'automatic' } },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    modulePreload: false,
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    target: 'es2022',
    rolldownOptions: {
      // The framework modules are entries of their own, so each is always built (also while
      // no screen uses it yet) and keeps its exports; the application imports them lazily.
      input: {
        index: 'index.html',
        core: 'src/framework/core.ts',
        event: 'src/framework/event.ts',
        webview: 'src/framework/webview.ts',
        dialog: 'src/framework/dialog.ts',
      },
      preserveEntrySignatures: 'strict',
      output: {
        entryFileNames: 'assets/[name]-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith('.css')) ? 'assets/index-[hash][extname]' : 'assets/[name]-[hash][extname]',
      },
    },
  },
  // `npm run dev`: the page on the development address, the backend (or the demo backend)
  // reached through the dev server as in the plain-browser mode.
  server: {
    port: 1420,
    strictPort: true,
    proxy: { '/api': { target: 'http://127.0.0.1:8765', ws: true } },
  },
  test: {
    root,
    include: ['src/**/*.test.{ts,tsx}', '../tools/**/*.test.ts'],
    environment: 'jsdom',
    setupFiles: ['src/test-setup.ts'],
    // Vitest's 5 s for a test is missed on a loaded machine (load 45 on 8 cores: a render test
    // of well under a second took longer); the bound only turns a hang into a failure.
    testTimeout: 60_000,
  },
});
