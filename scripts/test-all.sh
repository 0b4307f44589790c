#!/usr/bin/env bash
# Runs every numbered test suite in scripts/test/ (in name order), even after a failing one, and ends
# with one line "N passed, N failed" over all of them.
#
# A suite script receives the path of its count file in $COUNT_FILE and writes "passed failed"
# into it. A suite that exits non-zero without writing its count counts as one failure.
set -uo pipefail
cd "$(dirname "$0")/.."
results=build/test-results
rm -rf "$results"
mkdir -p "$results"

status=0
for suite in scripts/test/[0-9][0-9]-*.sh; do
    name=$(basename "$suite" .sh)
    echo "=== suite $name"
    COUNT_FILE="$PWD/$results/$name.count" bash "$suite"
    rc=$?
    if [ ! -s "$results/$name.count" ]; then
        echo "1 0" | awk '{print 0, 1}' >"$results/$name.count"
        echo "suite $name wrote no count (exit $rc)"
    fi
    read -r p f <"$results/$name.count"
    echo "=== suite $name: $p passed, $f failed (exit $rc)"
    if [ "$rc" -ne 0 ] || [ "$f" -ne 0 ]; then status=1; fi
done

passed=0
failed=0
for c in "$results"/*.count; do
    [ -e "$c" ] || continue
    read -r p f <"$c"
    passed=$((passed + p))
    failed=$((failed + f))
done
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
echo "$passed passed, $failed failed"
exit "$status"
