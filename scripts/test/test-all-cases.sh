#!/usr/bin/env bash
# scripts/test-all.sh on suites of its own in a fixture tree: one that runs alone, before the
# others; one that passes and, while it runs, waits for the next to have started (suites run side
# by side, each one's output printed whole); one whose build failed; one that ends without a count. Prints "ok <case>" or "not ok <case>: …"
# per case; fails when one is not ok.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
. scripts/test/lib/cases.sh "test-all"

mkdir -p "$repo/scripts/test/lib"
cp scripts/test-all.sh "$repo/scripts/"
cp scripts/test/lib/count.sh "$repo/scripts/test/lib/"
cat >"$repo/scripts/test/30-alone.sh" <<'SUITE'
# test-all: alone
touch build/alone-ended
echo "1 0" >"$COUNT_FILE"
SUITE
cat >"$repo/scripts/test/10-first.sh" <<'SUITE'
echo "first: begins"
deadline=$((SECONDS + 120))
while [ ! -e build/second-started ] && ((SECONDS < deadline)); do sleep 0.1; done
[ -e build/second-started ] && echo "first: the second runs beside it" || echo "first: alone"
echo "3 0" >"$COUNT_FILE"
SUITE
cat >"$repo/scripts/test/20-second.sh" <<'SUITE'
. scripts/test/lib/count.sh
touch build/second-started
[ -e build/alone-ended ] && echo "second: after the suite that runs alone"
echo "2 1" >"$COUNT_FILE"
note_failure "the build of build/fixture failed: none of its tests ran"
exit 1
SUITE
printf 'exit 3\n' >"$repo/scripts/test/40-third.sh"

out=$(bash "$repo/scripts/test-all.sh" 2>&1)
rc=$?
report "the last line sums every suite, a suite without a count as one failure" \
    "$([ "$(tail -1 <<<"$out")" = "6 passed, 2 failed" ] && [ "$rc" -ne 0 ] || echo "rc $rc, last line [$(tail -1 <<<"$out")]")"
report "suites run side by side, each one's output printed whole" \
    "$(grep -A3 '^=== suite 10-first$' <<<"$out" | sed -n 2,3p | paste -sd'|' |
        grep -qx 'first: begins|first: the second runs beside it' || echo "$out")"
report "a suite marked to run alone ends before the others start" \
    "$(grep -qx 'second: after the suite that runs alone' <<<"$out" || echo "$out")"
report "the summary names a failed build and a suite without a count" \
    "$(grep -q '^ *not ok the build of build/fixture failed: none of its tests ran$' <<<"$out" &&
        grep -q '^ *not ok the suite wrote no count (exit 3)$' <<<"$out" || echo "$out")"
report "the summary gives each suite's count and wall time" \
    "$(grep -qE '^20-second +2 passed, +1 failed +[0-9]+:[0-9]{2}$' <<<"$out" || echo "$out")"
exit "$failed"
