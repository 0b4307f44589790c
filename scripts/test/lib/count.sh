# The count of a suite whose checks append "ok <name>" / "not ok <name>: …" lines to one file.
# count_results <result file> <exit code of the checks>: writes "passed failed" to $COUNT_FILE
# (a failed run with no "not ok" line counts as one failure) and answers whether none failed.
count_results() {
    local passed failed
    passed=$(grep -c '^ok ' "$1")
    failed=$(grep -c '^not ok ' "$1")
    if [ "$2" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
    echo "$passed $failed" >"$COUNT_FILE"
    [ "$failed" -eq 0 ]
}
