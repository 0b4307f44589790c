import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';
import { hookBoundMs, stepBoundMs, testBoundMs } from './tests/browser/bounds';

const root = fileURLToPath(new URL('.', import.meta.url));

// Browser tests: headless Chromium against the demo backend over real HTTP and WebSocket.
export default defineConfig({
  root,
  test: {
    root,
    include: ['tests/browser/**/*.test.ts'],
    environment: 'node',
    testTimeout: testBoundMs,
    hookTimeout: hookBoundMs,
    // expect.poll waits 1 s unless told otherwise, which a loaded machine misses.
    expect: { poll: { timeout: stepBoundMs } },
    fileParallelism: false,
    globalSetup: ['tests/browser/global-setup.ts'],
  },
});
