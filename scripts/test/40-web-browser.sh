#!/usr/bin/env bash
# Browser tests: headless Chromium (Debian's /usr/bin/chromium) against the demo backend over
# real HTTP and WebSocket; then the page inside the real shell window under Xvfb, in a network
# namespace of its own like the window suites (it takes 127.0.0.1:8765 itself, so a running
# demo backend or another run cannot collide with it). Writes "passed failed" to $COUNT_FILE.
set -uo pipefail
cd "$(dirname "$0")/../.."
: "${COUNT_FILE:=build/test-results/40-web-browser.count}"
mkdir -p build "$(dirname "$COUNT_FILE")"
[ -d node_modules ] || npm ci --no-audit --no-fund
. scripts/test/lib/count.sh
. scripts/test/lib/build.sh

if ! bash scripts/build-web.sh; then
    echo "0 1" >"$COUNT_FILE"
    note_failure "the web build failed: no browser test ran"
    exit 1
fi

report="$PWD/build/vitest-browser.json"
rm -f "$report"
npx vitest run --config web/vitest.browser.config.ts --reporter=default --reporter=json --outputFile.json="$report"
rc=$?

shell_passed=0
shell_failed=0
# The shell embeds web/dist when it is built, so build it (again) after the web build.
if ! build_in build fotivela; then
    note_failure "the shell check did not run: the build of build/bin/fotivela failed ($build_log)"
    shell_failed=1
elif unshare -n bash -c 'ip link set lo up && exec node scripts/test/shell-page-check.mjs build/bin/fotivela'; then
    shell_passed=1
else
    shell_failed=1
fi

node scripts/test/json-count.mjs "$report" "$COUNT_FILE" "$shell_passed" "$shell_failed"
read -r _ failed <"$COUNT_FILE"
[ "$rc" -eq 0 ] && [ "$failed" -eq 0 ]
