#!/usr/bin/env bash
# Runs ctest in the build folder $1 (further arguments go to ctest) and writes "passed failed"
# to $COUNT_FILE from CTest's JUnit report.
set -uo pipefail
dir=$1
shift
report="$dir/ctest-junit.xml"
rm -f "$report"
ctest --test-dir "$dir" --output-on-failure --output-junit "$report" "$@"
rc=$?
if [ -f "$report" ]; then
    tests=$(grep -o '<testsuite [^>]*' "$report" | grep -o ' tests="[0-9]*"' | grep -o '[0-9]*' | head -1)
    failures=$(grep -o '<testsuite [^>]*' "$report" | grep -o ' failures="[0-9]*"' | grep -o '[0-9]*' | head -1)
    errors=$(grep -o '<testsuite [^>]*' "$report" | grep -o ' errors="[0-9]*"' | grep -o '[0-9]*' | head -1)
    bad=$(( ${failures:-0} + ${errors:-0} ))
    echo "$(( ${tests:-0} - bad )) $bad" >"$COUNT_FILE"
fi
exit $rc
