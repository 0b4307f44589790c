// Builds the probe page once per run; the application itself is web/dist (built by the suite).
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';

const here = fileURLToPath(new URL('.', import.meta.url));
export const probeDir = fileURLToPath(new URL('../../../build/browser-probe', import.meta.url));

export default async function setup() {
  if (!existsSync(fileURLToPath(new URL('../../dist/index.html', import.meta.url)))) {
    throw new Error('web/dist fehlt: zuerst npm run build');
  }
  await build({
    configFile: false,
    root: `${here}probe`,
    base: '/__probe/',
    logLevel: 'warn',
    oxc: { jsx: { runtime: 'automatic' } },
    build: { outDir: probeDir, emptyOutDir: true, modulePreload: false },
  });
}
