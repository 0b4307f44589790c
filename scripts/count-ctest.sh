#!/usr/bin/env bash
# Runs ctest in the build folder $1 (further arguments go to ctest) and writes "passed failed"
# to $COUNT_FILE from CTest's JUnit report.
set -uo pipefail
dir=$(cd "$1" && pwd)
shift
report="$dir/ctest-junit.xml"
rm -f "$report"
ctest --test-dir "$dir" --output-on-failure --output-junit "$report" "$@"
rc=$?
if [ -f "$report" ]; then
    # CTest writes the attributes of <testsuite> on lines of their own.
    suite=$(tr '\n' ' ' <"$report" | grep -o '<testsuite [^>]*' | head -1)
    attribute() { grep -o "[[:space:]]$1=\"[0-9]*\"" <<<"$suite" | grep -o '[0-9]*' | head -1; }
    tests=$(attribute tests)
    failures=$(attribute failures)
    errors=$(attribute errors)
    bad=$(( ${failures:-0} + ${errors:-0} ))
    echo "$(( ${tests:-0} - bad )) $bad" >"$COUNT_FILE"
fi
exit $rc
