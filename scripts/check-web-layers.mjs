// The web's part of scripts/check-layers.sh: ESLint's layer rule (layers/direction, in
// scripts/eslint-layers.js) alone, with the project's configuration, on the files named on the
// command line. Prints "web: <file>:<line>: <message>" per refusal and the number of them last;
// exit code 1 when there is one.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';

const root = fileURLToPath(new URL('..', import.meta.url));
const eslint = new ESLint({ cwd: root, ruleFilter: ({ ruleId }) => ruleId === 'layers/direction', warnIgnored: false, allowInlineConfig: false });
let found = 0;
for (const result of await eslint.lintFiles(process.argv.slice(2))) {
  for (const message of result.messages) {
    const file = path.relative(root, result.filePath);
    console.log(`web: ${file}:${message.line}: ${message.message}`);
    found += 1;
  }
}
console.log(`check-web-layers: ${found} refused import(s) in web/src`);
process.exit(found > 0 ? 1 : 0);
