// ESLint's layer rule (layers/direction) on the web/src cases of scripts/test/layer-cases.txt:
// each case's one line, linted as its file (which need not exist), must be refused or pass as the
// table says. Prints "ok <case>" or "not ok <case>: …" per case; exit code 1 when one is not ok.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';

const root = fileURLToPath(new URL('../..', import.meta.url));
const eslint = new ESLint({ cwd: root });
let failed = false;
for (const entry of readFileSync(path.join(root, 'scripts/test/layer-cases.txt'), 'utf8').split('\n')) {
  if (/^\s*(#|$)/.test(entry)) continue;
  const [name, verdict, , file, ...rest] = entry.split('|').map((field) => field.trim());
  if (!file.startsWith('web/src/')) continue;
  const [result] = await eslint.lintText(`${rest.join('|')}\n`, { filePath: path.join(root, file) });
  const fatal = result.messages.find((m) => m.fatal);
  const refusals = result.messages.filter((m) => m.ruleId === 'layers/direction').map((m) => m.message);
  let wrong = '';
  if (fatal) wrong = `not linted: ${fatal.message}`;
  else if (verdict === 'refuse' && refusals.length === 0) wrong = 'not refused';
  else if (verdict === 'pass' && refusals.length > 0) wrong = `refused: ${refusals.join('; ')}`;
  else if (verdict !== 'refuse' && verdict !== 'pass') wrong = `no verdict '${verdict}'`;
  console.log(wrong ? `not ok layers (ESLint): ${name}: ${wrong}` : `ok layers (ESLint): ${name}`);
  failed ||= wrong !== '';
}
process.exit(failed ? 1 : 0);
