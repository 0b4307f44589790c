#!/usr/bin/env bash
# Web unit tests (Vitest with jsdom), plus ESLint, the strict type check and the prettier format
# check as one check each, and ESLint's layer rule on each case of scripts/test/layer-cases.txt
# (one check per case).
# test-all: alone. Vitest gives each of its workers 60 s to start, a bound of its own, and tests
# that run ESLint have bounds of theirs: builds beside them on a busy machine would strain both.
set -uo pipefail
cd "$(dirname "$0")/../.."
: "${COUNT_FILE:=build/test-results/30-web-unit.count}"
mkdir -p build "$(dirname "$COUNT_FILE")"
[ -d node_modules ] || npm ci --no-audit --no-fund

lint_passed=0
lint_failed=0
if npx eslint .; then lint_passed=$((lint_passed + 1)); else lint_failed=$((lint_failed + 1)); fi
if npx tsc -p web/tsconfig.json --noEmit; then lint_passed=$((lint_passed + 1)); else lint_failed=$((lint_failed + 1)); fi
if npm run --silent format:check; then lint_passed=$((lint_passed + 1)); else lint_failed=$((lint_failed + 1)); fi
. scripts/test/lib/count.sh
node scripts/test/eslint-layer-cases.mjs >build/layer-cases-eslint.txt
tally_results build/layer-cases-eslint.txt $?
grep '^not ok ' build/layer-cases-eslint.txt
lint_passed=$((lint_passed + tally_passed))
lint_failed=$((lint_failed + tally_failed))

report="$PWD/build/vitest-unit.json"
rm -f "$report"
npx vitest run --config web/vite.config.ts --reporter=default --reporter=json --outputFile.json="$report"
rc=$?
node scripts/test/json-count.mjs "$report" "$COUNT_FILE" "$lint_passed" "$lint_failed"
read -r _ failed <"$COUNT_FILE"
[ "$rc" -eq 0 ] && [ "$failed" -eq 0 ]
