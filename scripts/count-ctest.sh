#!/usr/bin/env bash
# Runs ctest in the build folder $1 (further arguments go to ctest) and writes "passed failed"
# to $COUNT_FILE from CTest's JUnit report. When ctest ran no test at all (a test program that
# could not be listed stops it before the first), that is one failure, named with the program.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/test/lib/count.sh"
dir=$(cd "$1" && pwd)
shift
report="$dir/ctest-junit.xml"
output="$dir/ctest-output.txt"
rm -f "$report"
ctest --test-dir "$dir" --output-on-failure --output-junit "$report" "$@" 2>&1 | tee "$output"
rc=${PIPESTATUS[0]}
if [ -f "$report" ]; then
    # CTest writes the attributes of <testsuite> on lines of their own.
    suite=$(tr '\n' ' ' <"$report" | grep -o '<testsuite [^>]*' | head -1)
    attribute() { grep -o "[[:space:]]$1=\"[0-9]*\"" <<<"$suite" | grep -o '[0-9]*' | head -1; }
    tests=$(attribute tests)
    failures=$(attribute failures)
    errors=$(attribute errors)
    bad=$(( ${failures:-0} + ${errors:-0} ))
    echo "$(( ${tests:-0} - bad )) $bad" >"$COUNT_FILE"
else
    echo "0 1" >"$COUNT_FILE"
    unlisted=$(grep -A2 'Error running test executable' "$output" | sed -n "s/^ *Path: '\(.*\)'$/\1/p" | paste -sd' ')
    reason=$(grep -m1 '^ *Result: ' "$output" | sed 's/^ *Result: //')
    if [ -n "$unlisted" ]; then
        note_failure "ctest in $dir ran no test: $unlisted could not list its tests ($reason)"
    else
        note_failure "ctest in $dir ran no test (exit $rc)"
    fi
    [ "$rc" -ne 0 ] || rc=1
fi
exit $rc
