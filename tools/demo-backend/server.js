#!/usr/bin/env node
// Starts the demo backend: node tools/demo-backend/server.js [--port N] [--dist DIR] [--step-ms N]
import { createDemoBackend, defaultDist } from './backend.js';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && process.argv[i + 1] !== undefined ? process.argv[i + 1] : fallback;
}

const port = Number(option('--port', process.env.FOTIVELA_DEMO_PORT ?? '8765'));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`demo-backend: ungültiger Port ${option('--port', '')}`);
  process.exit(2);
}
const demo = createDemoBackend({ port, dist: option('--dist', defaultDist), stepMs: Number(option('--step-ms', '300')), quiet: false });
demo.listen().then(
  ({ url }) => console.log(`demo-backend: ${url} (Oberfläche im Browser: ${url}/)`),
  (err) => {
    console.error(`demo-backend: ${err.message}`);
    process.exit(1);
  },
);
const stop = () => demo.close().then(() => process.exit(0));
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
