#!/usr/bin/env bash
# Runs every numbered test suite in scripts/test/, even after a failing one, and ends with one
# line "N passed, N failed" over all of them.
#
# The suites run side by side: none shares a port, a display or a file that another writes (the
# window suites each have a network namespace and an X server of their own), and what several
# build in one folder is built once (scripts/test/lib/build.sh). A suite that says
# "# test-all: alone" in its script runs first, before the others start: one whose tools have
# fixed bounds of their own that the others' builds would strain. Each suite's output goes to
# build/test-results/<suite>.log and is printed whole when the suite ends, with its count and its
# wall time; the summary repeats both for every suite and names each failure that no check's own
# line names (a build that failed, test programs that could not be listed).
#
# A suite script receives the path of its count file in $COUNT_FILE and writes "passed failed"
# into it. A suite that exits non-zero without writing its count counts as one failure.
set -uo pipefail
cd "$(dirname "$0")/.."
results=build/test-results
rm -rf "$results"
mkdir -p "$results"

clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

declare -A suite_of=()
start_suite() {  # start_suite <script>: in a process group of its own, so that a stop ends it whole
    local name
    name=$(basename "$1" .sh)
    set -m
    (
        begin=$SECONDS
        COUNT_FILE="$PWD/$results/$name.count" bash "$1" </dev/null >"$results/$name.log" 2>&1
        echo "$? $((SECONDS - begin))" >"$results/$name.end"
    ) &
    set +m
    suite_of[$!]=$name
}
stop() {
    for pid in "${!suite_of[@]}"; do kill -TERM -- "-$pid" 2>/dev/null; done
    exit 130
}
trap stop INT TERM

status=0
report_ended() {  # report_ended: waits for one running suite to end and prints its log and count
    local ended="" name rc seconds count p f
    wait -n -p ended "${!suite_of[@]}"
    [ -n "$ended" ] || return 0
    name=${suite_of[$ended]}
    unset "suite_of[$ended]"
    read -r rc seconds <"$results/$name.end" || { rc=1; seconds=0; }
    count=$results/$name.count
    if [ ! -s "$count" ]; then
        echo "0 1" >"$count"
        echo "the suite wrote no count (exit $rc)" >>"$count.failures"
    fi
    read -r p f <"$count"
    if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then
        f=1
        echo "$p $f" >"$count"
        echo "the suite failed (exit $rc) but counted no failure" >>"$count.failures"
    fi
    echo "=== suite $name"
    cat "$results/$name.log"
    echo "=== suite $name: $p passed, $f failed (exit $rc, $(clock "$seconds"))"
    if [ "$rc" -ne 0 ] || [ "$f" -ne 0 ]; then status=1; fi
}

begin=$SECONDS
alone=()
together=()
for suite in scripts/test/[0-9][0-9]-*.sh; do
    if grep -q '^# test-all: alone' "$suite"; then alone+=("$suite"); else together+=("$suite"); fi
done
for suite in "${alone[@]}"; do
    start_suite "$suite"
    report_ended
done
for suite in "${together[@]}"; do start_suite "$suite"; done
while ((${#suite_of[@]})); do report_ended; done

echo "=== summary ($(clock $((SECONDS - begin))) in all)"
passed=0
failed=0
for count in "$results"/*.count; do
    [ -e "$count" ] || continue
    name=$(basename "$count" .count)
    read -r p f <"$count"
    read -r _ seconds <"$results/$name.end" || seconds=0
    printf '%-24s %6d passed, %3d failed  %s\n' "$name" "$p" "$f" "$(clock "$seconds")"
    if [ -s "$count.failures" ]; then sed "s/^/    not ok /" "$count.failures"; fi
    passed=$((passed + p))
    failed=$((failed + f))
done
echo "$passed passed, $failed failed"
exit "$status"
