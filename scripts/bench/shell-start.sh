#!/usr/bin/env bash
# Start time (process start → the start page's load event) and memory (PSS of the process and
# its web-engine child processes, 2 s after the load event) of the shell, next to a bare
# WebKitGTK window that loads the same page (web/dist/index.html) from a file. The two run in
# turn, RUNS times each (default 5), under one Xvfb; prints the medians and the ratios.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${RUNS:-5}
build=build/bench

[ -f web/dist/index.html ] || { echo "web/dist is missing: build the web interface first (make web)" >&2; exit 1; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target fotivela_test_host bare_webview >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r web/dist "$work/page"
cat >"$work/probe.js" <<'JS'
window.addEventListener('load', () => {
  window.webkit.messageHandlers.testReport.postMessage('loaded=' + Date.now());
});
JS

cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
# measure.sh <shell|bare> <out>: one start; appends "<ms> <pss kB>" to <out>.
set -uo pipefail
kind=$1 out=$2 work=$(dirname "$0") bin=$BENCH_BIN
report=$work/report-$$
: >"$report"
start=$(date +%s%3N)
if [ "$kind" = shell ]; then
    env FOTIVELA_DEV_BACKEND= APPDATA="$work/appdata" FOTIVELA_TEST_SCRIPT="$work/probe.js" \
        FOTIVELA_TEST_REPORT="$report" "$bin/fotivela_test_host" >/dev/null 2>&1 &
else
    "$bin/bare_webview" "file://$work/page/index.html" "$work/probe.js" >"$report" 2>/dev/null &
fi
pid=$!
deadline=$((SECONDS + 60))
until grep -q '^loaded=' "$report" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "no load event ($kind)" >&2; kill "$pid"; exit 1; }
    sleep 0.02
done
loaded=$(grep -m1 '^loaded=' "$report" | cut -d= -f2)
sleep 2
descendants() { for c in $(pgrep -P "$1"); do echo "$c"; descendants "$c"; done; }
pss=0
for p in $pid $(descendants "$pid"); do   # the UI process and its web and network processes
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    pss=$((pss + ${kb:-0}))
done
kill "$pid"
wait "$pid" 2>/dev/null
echo "$((loaded - start)) $pss" >>"$out"
INNER

export BENCH_BIN=$PWD/$build/bin
export GSETTINGS_BACKEND=memory
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    for i in $(seq '"$runs"'); do
        bash "$0/measure.sh" shell "$0/shell.txt" || exit 1
        bash "$0/measure.sh" bare "$0/bare.txt" || exit 1
    done' "$work"

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
shell_ms=$(cut -d' ' -f1 "$work/shell.txt" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
shell_kb=$(cut -d' ' -f2 "$work/shell.txt" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | median)
echo "runs: $runs each, medians"
printf 'start (process start -> load event): shell %s ms, bare WebKitGTK %s ms, ratio %.2f\n' \
    "$shell_ms" "$bare_ms" "$(echo "$shell_ms / $bare_ms" | bc -l)"
printf 'PSS (process + web engine):          shell %.1f MiB, bare WebKitGTK %.1f MiB, ratio %.2f\n' \
    "$(echo "$shell_kb / 1024" | bc -l)" "$(echo "$bare_kb / 1024" | bc -l)" "$(echo "$shell_kb / $bare_kb" | bc -l)"
