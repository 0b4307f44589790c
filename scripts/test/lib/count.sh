# shellcheck shell=bash
# The count of checks that append "ok <name>" / "not ok <name>: …" lines to one file.

# tally_results <result file> <exit code of the checks>: sets tally_passed and tally_failed (a
# failed run with no "not ok" line counts as one failure).
tally_results() {
    tally_passed=$(grep -c '^ok ' "$1")
    tally_failed=$(grep -c '^not ok ' "$1")
    if [ "$2" -ne 0 ] && [ "$tally_failed" -eq 0 ]; then tally_failed=1; fi
}

# count_results <result file> <exit code of the checks>: writes "passed failed" to $COUNT_FILE
# and answers whether none failed.
count_results() {
    tally_results "$1" "$2"
    echo "$tally_passed $tally_failed" >"$COUNT_FILE"
    [ "$tally_failed" -eq 0 ]
}

# note_failure <what failed>: names a failure that no check's own line names, such as a build that
# failed and so left checks unrun; scripts/test-all.sh prints it in its summary. The failure
# itself is counted by the suite.
note_failure() {
    echo "not ok $1"
    echo "$1" >>"$COUNT_FILE.failures"
}
