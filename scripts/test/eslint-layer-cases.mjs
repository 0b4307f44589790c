// ESLint's layer rule (layers/direction) on the web/src cases of scripts/test/layer-cases.txt: in
// a fixture tree made of the table's "fixture" rows (with the project's ESLint configuration, the
// rule and its table), each case's file is written (or linked), linted with the rule alone, and
// must be refused or pass as the table says. Prints "ok <case>" or "not ok <case>: …" per case;
// exit code 1 when one is not ok.
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';

const root = fileURLToPath(new URL('../..', import.meta.url));
const fixture = mkdtempSync(path.join(tmpdir(), 'layer-cases-'));
process.on('exit', () => rmSync(fixture, { recursive: true, force: true }));

const cases = readFileSync(path.join(root, 'scripts/test/layer-cases.txt'), 'utf8')
  .split('\n')
  .filter((entry) => !/^\s*(#|$)/.test(entry))
  .map((entry) => {
    const fields = entry.split('|');
    const [name, verdict, git, file] = fields.slice(0, 4).map((field) => field.trim());
    return { name, verdict, git, file, text: fields.slice(4).join('|').replace(/^ /, '') };
  });

// Writes a case's or the fixture's file: a link to its text, or its text ("\n" a line break).
function put({ git, file, text }) {
  const at = path.join(fixture, file);
  mkdirSync(path.dirname(at), { recursive: true });
  if (git === 'link') symlinkSync(text, at);
  else writeFileSync(at, `${text.replaceAll('\\n', '\n')}\n`);
  return at;
}

for (const file of ['eslint.config.js', 'package.json', 'scripts/eslint-layers.js', 'scripts/web-layers.txt']) {
  mkdirSync(path.dirname(path.join(fixture, file)), { recursive: true });
  copyFileSync(path.join(root, file), path.join(fixture, file));
}
symlinkSync(path.join(root, 'node_modules'), path.join(fixture, 'node_modules'));
for (const row of cases) if (row.verdict === 'fixture') put(row);

const eslint = new ESLint({ cwd: fixture, ruleFilter: ({ ruleId }) => ruleId === 'layers/direction', allowInlineConfig: false });
let failed = false;
for (const row of cases) {
  const { name, verdict, file } = row;
  if (verdict === 'fixture' || !file.startsWith('web/src/')) continue;
  const at = put(row);
  const [result] = await eslint.lintFiles([at]);
  rmSync(at);
  const fatal = result?.messages.find((m) => m.fatal);
  const refusals = (result?.messages ?? []).filter((m) => m.ruleId === 'layers/direction').map((m) => m.message);
  let wrong = '';
  if (!result) wrong = 'not linted';
  else if (fatal) wrong = `not linted: ${fatal.message}`;
  else if (verdict === 'refuse' && refusals.length === 0) wrong = 'not refused';
  else if (verdict === 'pass' && refusals.length > 0) wrong = `refused: ${refusals.join('; ')}`;
  else if (verdict !== 'refuse' && verdict !== 'pass') wrong = `no verdict '${verdict}'`;
  console.log(wrong ? `not ok layers (ESLint): ${name}: ${wrong}` : `ok layers (ESLint): ${name}`);
  failed ||= wrong !== '';
}
process.exit(failed ? 1 : 0);
