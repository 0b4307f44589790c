#!/usr/bin/env bash
# A flood of setup statuses through the real path: the shell in the window under Xvfb, in normal
# mode on a temporary installation whose package manager (the fake uv) prints LINES lines
# (default 200,000) at its first command, each line a status, a setup.log line and an event.
# Measures from the moment the fake uv is let go until the start screen has drawn the last line
# (the text in the page, then two animation frames); the peak memory (peak RSS, reset just before
# the flood) above the idle size of the UI process and of the web process (the page's), and the
# web process's size 2 s after the flood; the processor time each of the two spent on the flood.
# RUNS runs (default 3) after one warm-up, and one run of 1,000,000 lines; in a network
# namespace of its own. BASELINE=<shell binary with the test hooks>: each run becomes a pair, the
# baseline's flood and then this build's, in one X server, and the per-pair ratio of the times
# (this build's to the baseline's) is printed too, so a change is judged on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
# The shell binary with the test hooks (FOTIVELA_TEST_SCRIPT / FOTIVELA_TEST_REPORT).
shell_host=${FOTIVELA_BENCH_HOST:-build/bench/bin/fotivela_test_host}
lines=${LINES:-200000}
runs=${RUNS:-3}
target_ms=1000 target_mib=64

bench_build "$(basename "$shell_host")" fake_uv
shell_host=$(realpath "$shell_host")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
install=$work/install
. shell/tests/e2e/lib.sh
make_install "$install" "$shell_host" "$bench_build_dir/bin/fake_uv"
mkdir -p "$install/share/fotivela/backend/fotivela"
echo 'PK' >"$install/share/fotivela/wheels/rawpy-1.0-cp312-cp312-manylinux.whl"
baseline_install=
if [ -n "${BASELINE:-}" ]; then
    baseline_install=$work/baseline
    cp -r "$install" "$baseline_install"
    cp "$BASELINE" "$baseline_install/bin/fotivela"
    rm -f "$baseline_install/bin/fotivela_keeper"  # a baseline from before the keeper has none
    [ -e "$(dirname "$BASELINE")/fotivela_keeper" ] && cp "$(dirname "$BASELINE")/fotivela_keeper" "$baseline_install/bin/"
fi

cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
# measure.sh <lines> <out> [<installation>]: one flood; appends "<ms> <UI peak KiB above idle> <web peak KiB above
# idle> <web KiB above idle 2 s later> <UI processor ms> <web processor ms> <last status ok>".
set -uo pipefail
source scripts/bench/lib/common.sh
n=$1 out=$2 install=${3:-$INSTALL} run=$WORK/run-$RANDOM
mkdir -p "$run"
awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++)
    printf "Collecting package-%d (from fotivela[scrape]) Downloading 1.%d MB\n", i, i % 97 }' >"$run/lines"
last=$(tail -n1 "$run/lines")
cat >"$run/script" <<SCRIPT
on venv
gate $run/go
cat $run/lines
gate $run/end
on *
out ok\n
SCRIPT
cat >"$run/probe.js" <<JS
(() => {
  const report = (text) => window.webkit.messageHandlers.testReport.postMessage(text);
  const last = $(printf '%s' "$last" | node -e 'process.stdout.write(JSON.stringify(require("fs").readFileSync(0, "utf8")))');
  const text = (selector) => document.querySelector(selector)?.textContent ?? '';
  let ready = false, shown = false;
  new MutationObserver(() => {
    if (!ready && text('.splash .stage') !== '') {
      ready = true;
      report('ready');
    }
    if (!shown && text('.splash .hint.mono') === last) {
      shown = true;
      requestAnimationFrame(() => requestAnimationFrame(async () => {
        report('shown=' + Date.now());
        const status = await window.__FOTIVELA_IPC__.invoke('setup_status');
        report('last-status=' + (status.message === last));
      }));
    }
  }).observe(document, { childList: true, subtree: true, characterData: true });
})();
JS
: >"$run/report"
env -u FOTIVELA_DEV_BACKEND APPDATA="$run/appdata" FOTIVELA_FAKE_SCRIPT="$run/script" \
    FOTIVELA_TEST_SCRIPT="$run/probe.js" FOTIVELA_TEST_REPORT="$run/report" \
    "$install/bin/fotivela" >/dev/null 2>"$run/stderr" &
pid=$!
fail() { echo "flood: $1" >&2; tail -5 "$run/stderr" "$run/report" >&2; touch "$run/go" "$run/end"; kill "$pid"; exit 1; }
wait_for_line "$run/report" '^ready' 60 || fail "the start screen showed no setup"
sleep 1
web=
for p in $(descendants "$pid"); do
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = WebKitWebProces ] && web=$p
done
[ -n "$web" ] || fail "no web process"
kib() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"; }
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / hz)}' "/proc/$1/stat"; }
idle=$(kib "$pid" VmRSS) web_idle=$(kib "$web" VmRSS)
echo 5 >"/proc/$pid/clear_refs"  # the peak RSS starts again from the current size
echo 5 >"/proc/$web/clear_refs"
cpu=$(cpu_ms "$pid") web_cpu=$(cpu_ms "$web")
# BENCH_PROFILE=<folder>: a processor profile of both processes over the flood (perf record,
# read with perf report -i <folder>/<ui|web>-<lines>.perf).
if [ -n "${BENCH_PROFILE:-}" ]; then
    perf record -g -F 999 -o "$BENCH_PROFILE/ui-$n.perf" -p "$pid" 2>/dev/null &
    perf_ui=$!
    perf record -g -F 999 -o "$BENCH_PROFILE/web-$n.perf" -p "$web" 2>/dev/null &
    perf_web=$!
    sleep 1
fi
start=$(now_ms)
touch "$run/go"
wait_for_line "$run/report" '^last-status=' 300 || fail "the last line was not shown"
if [ -n "${BENCH_PROFILE:-}" ]; then
    kill -INT "$perf_ui" "$perf_web"
    wait "$perf_ui" "$perf_web" 2>/dev/null
fi
peak=$(kib "$pid" VmHWM) web_peak=$(kib "$web" VmHWM)
cpu=$(($(cpu_ms "$pid") - cpu)) web_cpu=$(($(cpu_ms "$web") - web_cpu))
shown=$(grep -m1 '^shown=' "$run/report" | cut -d= -f2)
sleep 2
web_later=$(kib "$web" VmRSS)
touch "$run/end"
kill "$pid"
wait "$pid" 2>/dev/null
echo "$((shown - start)) $((peak - idle)) $((web_peak - web_idle)) $((web_later - web_idle)) $cpu $web_cpu" \
    "$(grep -m1 '^last-status=' "$run/report" | cut -d= -f2)" >>"$out"
rm -rf "$run"
INNER

export WORK=$work INSTALL=$install BASELINE_INSTALL=$baseline_install GSETTINGS_BACKEND=memory
cat >"$work/runs.sh" <<'INNER'
#!/usr/bin/env bash
# runs.sh <lines> <runs>: inside the network namespace, one X server for all runs.
set -uo pipefail
source scripts/bench/lib/common.sh
ip link set lo up
start_xvfb || exit 1
rc=0
[ -z "$BASELINE_INSTALL" ] || bash "$WORK/measure.sh" "$1" "$WORK/warmup.txt" "$BASELINE_INSTALL" || rc=1
bash "$WORK/measure.sh" "$1" "$WORK/warmup.txt" || rc=1
for i in $(seq "$2"); do
    if ((rc == 0)) && [ -n "$BASELINE_INSTALL" ]; then
        bash "$WORK/measure.sh" "$1" "$WORK/baseline.txt" "$BASELINE_INSTALL" || rc=1
    fi
    ((rc == 0)) && { bash "$WORK/measure.sh" "$1" "$WORK/runs.txt" || rc=1; }
done
((rc == 0)) && { bash "$WORK/measure.sh" 1000000 "$WORK/million.txt" || rc=1; }
stop_xvfb
exit $rc
INNER
unshare -n bash "$work/runs.sh" "$lines" "$runs"

ms_of() { cut -d' ' -f1 "$1" | median_min_max | cut -d' ' -f1; }
mib_line() {  # mib_line <file> <field> <name> <runs>
    read -r kib kib_lo kib_hi < <(cut -d' ' -f"$2" "$1" | median_min_max)
    printf '%s: %.1f MiB (ratio %.2f of the %d MiB target, min–max %.1f–%.1f MiB, %d runs)\n' "$3" \
        "$(echo "$kib / 1024" | bc -l)" "$(echo "$kib / 1024 / $target_mib" | bc -l)" "$target_mib" \
        "$(echo "$kib_lo / 1024" | bc -l)" "$(echo "$kib_hi / 1024" | bc -l)" "$4"
}
report() {  # report <file> <label> <runs> <time reference ms> <time reference label>
    read -r ms ms_lo ms_hi < <(cut -d' ' -f1 "$1" | median_min_max)
    printf 'flood_%s_last_line_shown: %.0f ms (ratio %.2f of %s, min–max %.0f–%.0f ms, %d runs)\n' \
        "$2" "$ms" "$(echo "$ms / $4" | bc -l)" "$5" "$ms_lo" "$ms_hi" "$3"
    mib_line "$1" 3 "flood_$2_web_peak_above_idle" "$3"
    mib_line "$1" 4 "flood_$2_web_above_idle_2s_after" "$3"
    mib_line "$1" 2 "flood_$2_ui_peak_above_idle" "$3"
    read -r ui < <(cut -d' ' -f5 "$1" | median_min_max | cut -d' ' -f1)
    read -r web < <(cut -d' ' -f6 "$1" | median_min_max | cut -d' ' -f1)
    printf 'flood_%s_processor_time: UI %.0f ms, web %.0f ms (ratio %.2f web to UI, medians of %d runs)\n' \
        "$2" "$ui" "$web" "$(echo "$web / ($ui + 0.001)" | bc -l)" "$3"
    printf 'flood_%s_last_status_is_last_line: %d of %d runs (ratio %.2f)\n' "$2" \
        "$(grep -c ' true$' "$1")" "$3" "$(echo "$(grep -c ' true$' "$1") / $3" | bc -l)"
}
label=$((lines / 1000))k
report "$work/runs.txt" "$label" "$runs" "$target_ms" "the $target_ms ms target"
if [ -n "$baseline_install" ]; then
    report "$work/baseline.txt" "${label}_baseline" "$runs" "$target_ms" "the $target_ms ms target"
    read -r ratio ratio_lo ratio_hi < <(paste -d' ' <(cut -d' ' -f1 "$work/runs.txt") \
        <(cut -d' ' -f1 "$work/baseline.txt") | awk '{print $1 / $2}' | median_min_max)
    printf 'flood_%s_time_vs_baseline: %.2f (ratio of this build to the baseline, per-pair min–max %.2f–%.2f, %d pairs)\n' \
        "$label" "$ratio" "$ratio_lo" "$ratio_hi" "$runs"
fi
# The million-line run against the time the shorter flood would take for as many lines.
report "$work/million.txt" 1000k 1 "$(echo "$(ms_of "$work/runs.txt") * 1000000 / $lines" | bc -l)" \
    "the $label flood's time per line"
