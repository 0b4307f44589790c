// The script and style that the page loads at its start, Brotli-compressed as the shell embeds
// them: what web/dist/index.html names, and the modules those import statically, followed to
// the end; the lazily imported chunks (pages and dialogs fetched when first shown) apart.
// Output lines: "name: value unit (ratio …)".
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = path.resolve(here, '../../web/dist');
const targetKb = 70;

const brotli = (file) =>
  brotliCompressSync(readFileSync(file), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const local = (ref, from) => path.join(ref.startsWith('/') ? dist : path.dirname(from), ref);

const html = readFileSync(path.join(dist, 'index.html'), 'utf8');
const start = [...html.matchAll(/<(?:script[^>]*\bsrc|link[^>]*\bhref)="([^"]+\.(?:js|css))"/g)].map((m) => local(m[1], path.join(dist, 'index.html')));
const seen = new Set();
const queue = [...start];
while (queue.length > 0) {
  const file = queue.shift();
  if (seen.has(file)) continue;
  seen.add(file);
  if (!file.endsWith('.js')) continue;
  // static imports only: `import … from "./x.js"` and `import "./x.js"`, not `import("./x.js")`
  const source = readFileSync(file, 'utf8');
  for (const m of source.matchAll(/(?:\bfrom\s*|\bimport\s*)["'](\.{1,2}\/[^"']+\.js)["']/g)) queue.push(local(m[1], file));
}
const all = readdirSync(path.join(dist, 'assets'))
  .filter((f) => f.endsWith('.js') || f.endsWith('.css'))
  .map((f) => path.join(dist, 'assets', f));
const kb = (files) => files.reduce((sum, f) => sum + brotli(f), 0) / 1000;
const first = kb([...seen]);
const lazy = kb(all.filter((f) => !seen.has(f)));
console.log(
  `first-load js+css brotli: ${first.toFixed(1)} KB (${(first / targetKb).toFixed(2)}× the target ${targetKb} KB; ${seen.size} files; the ${all.length - seen.size} files loaded later: ${lazy.toFixed(1)} KB)`,
);
for (const f of [...seen].sort()) console.log(`  at start: ${path.relative(dist, f)} ${(brotli(f) / 1000).toFixed(1)} KB`);
