#!/usr/bin/env bash
# The shell's start and memory against a bare WebKitGTK window showing the same built page.
#   start:  process start → the start screen drawn ("Wird gestartet …" in the page, then two
#           animation frames), for the shell (development mode) and for the bare window, which
#           gets the same files of web/dist over its own scheme (shell/tests/bench/bare_webview.cpp)
#   memory: PSS summed over each program's processes (UI, web, network), 2 s after its start
#           screen was drawn
# Runs in rounds (shell, bare, bare without hardware acceleration), one warm-up round and PAIRS
# measured ones (default 7), in a network namespace of its own so that nothing on 127.0.0.1:8765
# answers the page's health probe. Prints the median per-round ratio with its min–max; the
# third program shows what the drawing policy alone changes in the bare window.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
# The shell binary with the test hooks (FOTIVELA_TEST_SCRIPT / FOTIVELA_TEST_REPORT).
shell_host=${FOTIVELA_BENCH_HOST:-build/bench/bin/fotivela_test_host}
pairs=${PAIRS:-7}

[ -f web/dist/index.html ] || { echo "web/dist is missing: build the web interface first (make web)" >&2; exit 1; }
bench_build "$(basename "$shell_host")" bare_webview
shell_host=$(realpath "$shell_host")
bare=$(realpath "$bench_build_dir/bin/bare_webview")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/probe.js" <<'JS'
// Reports "drawn=<ms>" once the start screen's waiting text is in the document and two frames
// have been drawn since.
(() => {
  const report = (text) => window.webkit.messageHandlers.testReport.postMessage(text);
  const drawn = () => [...document.querySelectorAll('.splash p')].some((p) => p.textContent.startsWith('Wird gestartet'));
  let done = false;
  const check = () => {
    if (done || !drawn()) return;
    done = true;
    requestAnimationFrame(() => requestAnimationFrame(() => report('drawn=' + Date.now())));
  };
  new MutationObserver(check).observe(document, { childList: true, subtree: true, characterData: true });
})();
JS

cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
# measure.sh <shell|bare|bare-never> <out>: one start; appends "<ms to drawn> <pss KiB>" to <out>.
set -uo pipefail
source scripts/bench/lib/common.sh
kind=$1 out=$2
report=$WORK/report-$kind-$RANDOM
: >"$report"
start=$(now_ms)
case $kind in
    shell) env FOTIVELA_DEV_BACKEND= APPDATA="$WORK/appdata" FOTIVELA_TEST_SCRIPT="$WORK/probe.js" \
               FOTIVELA_TEST_REPORT="$report" "$SHELL_HOST" >/dev/null 2>"$report.err" & ;;
    bare) "$BARE" "$PWD/web/dist" "$WORK/probe.js" >"$report" 2>"$report.err" & ;;
    bare-never) "$BARE" "$PWD/web/dist" "$WORK/probe.js" never >"$report" 2>"$report.err" & ;;
esac
pid=$!
if ! wait_for_line "$report" '^drawn=' 60; then
    echo "$kind: the start screen was not drawn within 60 s" >&2
    tail -n 5 "$report.err" >&2
    kill "$pid"
    exit 1
fi
drawn=$(grep -m1 '^drawn=' "$report" | cut -d= -f2)
sleep 2
pss=$(pss_kib_of_tree "$pid")
kill "$pid"
wait "$pid" 2>/dev/null
echo "$((drawn - start)) $pss" >>"$out"
INNER

export WORK=$work SHELL_HOST=$shell_host BARE=$bare GSETTINGS_BACKEND=memory
cat >"$work/rounds.sh" <<'INNER'
#!/usr/bin/env bash
# rounds.sh <rounds>: inside the network namespace, one X server for all runs.
set -uo pipefail
source scripts/bench/lib/common.sh
ip link set lo up
start_xvfb || exit 1
rc=0
for round in $(seq 0 "$1"); do
    for kind in shell bare bare-never; do
        out=$WORK/$kind.txt
        [ "$round" = 0 ] && out=$WORK/warmup.txt
        bash "$WORK/measure.sh" "$kind" "$out" || { rc=1; break 2; }
    done
done
stop_xvfb
exit $rc
INNER
unshare -n bash "$work/rounds.sh" "$pairs"

# Per-round ratios of column $3 (1: ms, 2: KiB) of program $1 to program $2.
ratios() { paste -d' ' "$work/$1.txt" "$work/$2.txt" | awk -v c="$3" '{print $c / $(c + 2)}'; }
column() { cut -d' ' -f"$2" "$work/$1.txt"; }
figure() {  # figure <name> <program> <reference> <column> <unit> <divisor> <reference label>
    read -r value _ _ < <(column "$2" "$4" | median_min_max)
    read -r ref _ _ < <(column "$3" "$4" | median_min_max)
    read -r r lo hi < <(ratios "$2" "$3" "$4" | median_min_max)
    printf '%s: %.1f %s (ratio %.2f vs %s %.1f %s, per-round min–max %.2f–%.2f, %d rounds)\n' \
        "$1" "$(echo "$value / $6" | bc -l)" "$5" "$r" "$7" "$(echo "$ref / $6" | bc -l)" "$5" \
        "$lo" "$hi" "$pairs"
}
figure shell_start_to_start_screen shell bare 1 ms 1 "bare window"
figure shell_pss_all_processes shell bare 2 MiB 1024 "bare window"
figure bare_no_acceleration_start bare-never bare 1 ms 1 "bare window with WebKit's default"
figure bare_no_acceleration_pss bare-never bare 2 MiB 1024 "bare window with WebKit's default"
