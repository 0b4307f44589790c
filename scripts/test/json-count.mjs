// Reads a Vitest JSON report and writes "passed failed" to the count file. A report that is
// missing or unreadable counts as one failure; a file that failed to load counts as one too.
import { readFileSync, writeFileSync } from 'node:fs';

const [report, countFile, extraPassed = '0', extraFailed = '0'] = process.argv.slice(2);
let passed = Number(extraPassed);
let failed = Number(extraFailed);
try {
  const data = JSON.parse(readFileSync(report, 'utf8'));
  passed += data.numPassedTests;
  failed += data.numFailedTests;
  const brokenFiles = (data.testResults ?? []).filter((f) => f.status === 'failed' && f.assertionResults.length === 0);
  failed += brokenFiles.length;
  if (data.numTotalTests === 0) failed += 1;
} catch (err) {
  console.error(`no readable test report ${report}: ${err.message}`);
  failed += 1;
}
writeFileSync(countFile, `${passed} ${failed}\n`);
console.log(`${passed} passed, ${failed} failed`);
