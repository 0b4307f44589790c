#!/usr/bin/env bash
# The window checks, run inside an X server (xvfb-run) and a network namespace of its own (the
# backend's port 8765 and the foreign site's 8766 are ours): the shell in development mode and in
# normal mode, its bridge against other documents and oversized messages, the signals that end
# it, and the framework's own probe applications. The shell runs as the test host (the program
# with the test hooks); the shipped program is only checked for ignoring them. Usage:
# window_checks.sh <bin folder> <result file>; every check appends "ok <name>" or
# "not ok <name>: <detail>" to the result file.
set -uo pipefail
bin=$1
results=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
ip link set lo up
. "$here/lib.sh"

# Starts the shell with the page probe; $1 names the case, the rest are env assignments.
start_shell() {
    local name=$1
    shift
    mkdir -p "$work/$name/appdata"
    : >"$work/$name/report"
    env -u FOTIVELA_DEV_BACKEND "$@" APPDATA="$work/$name/appdata" \
        FOTIVELA_TEST_SCRIPT="$here/page_probe.js" FOTIVELA_TEST_REPORT="$work/$name/report" \
        "$bin/fotivela_test_host" >"$work/$name/stdout" 2>"$work/$name/stderr" &
    pid=$!
}

# Waits for the page probe's report in its stages, each within a bound of its own work: the
# checks before the 200 MB message; that message, which keeps the shell's main thread busy for
# seconds inside WebKit before the shell's handler runs (many more on a loaded machine); the
# checks after it. A probe error ends the report (done=) at any stage.
wait_for_page_probe() {
    wait_for_report "$report" '\(after-deep\|done\)=' "$pid" 300 &&
        wait_for_report "$report" '\(after-huge\|done\)=' "$pid" 900 &&
        wait_for_report "$report" done= "$pid" 300
}

# --- a site of another origin, which logs every request that reaches it ------------------------
start_site() {  # start_site <name> <app url> [<port>, 8766 unless given]
    python3 "$here/foreign_site.py" "${3:-8766}" "$work/site-ready" "$2" >"$work/$1.log" 2>&1 &
    site_pid=$!
    pids+=("$site_pid")
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)) && [ ! -e "$work/site-ready" ]; do sleep 0.1; done
    rm -f "$work/site-ready"
}
stop_site() { kill "$site_pid" 2>/dev/null; wait "$site_pid" 2>/dev/null; }

# --- the shell in development mode -------------------------------------------------------------
start_site site-dev fotivela://localhost/index.html
start_shell dev FOTIVELA_DEV_BACKEND=
report=$work/dev/report
check "dev: window titled Fotivela, 1480x940 inner, 1100x700 minimum" "1480 940 1100 700" \
    "$("$bin/x11_window" find Fotivela 30 | cut -d' ' -f2-)"
wait_for_page_probe
check "dev: injected object present before the page's scripts" true "$(value_of "$report" object-before-page)"
check "dev: injected object frozen" true "$(value_of "$report" object-frozen)"
check "dev: injected object not enumerable" false "$(value_of "$report" object-enumerable)"
check "dev: a call passes the page's wrappers of postMessage, call/apply/bind, JSON, String, Promise" \
    true "$(value_of "$report" invoke-through-wrappers)"
check "dev: none of those wrappers sees the secret" 0 "$(value_of "$report" secret-seen)"
check "dev: setup_status answer byte for byte" \
    '{"stage":"bereit","message":"Entwicklungsmodus","progress":1.0,"done":true,"error":false}' \
    "$(value_of "$report" setup_status)"
check "dev: invoke parses the answer" bereit "$(value_of "$report" setup_status-invoke-stage)"
check "dev: unknown command answered with the framework's error" \
    "true:command gibt_es_nicht not found" "$(value_of "$report" unknown-command)"
check "dev: page sees 1480x940" 1480x940 "$(value_of "$report" inner-size)"
refused="error IPC message refused: it does not come from the application's page"
check "dev: a message without the secret is refused" "$refused" "$(value_of "$report" no-secret)"
check "dev: a message with another secret is refused" "$refused" "$(value_of "$report" wrong-secret)"
check "dev: a message that is not a text is refused" "$refused" "$(value_of "$report" not-a-text)"
check "dev: the secret is in no global of the page" false "$(value_of "$report" secret-not-global)"
check "dev: 100,000 levels of nesting are answered" \
    "error invalid IPC message: nested deeper than 512 levels" "$(value_of "$report" deep)"
check "dev: the shell answers after the deep message" "answer bereit" "$(value_of "$report" after-deep)"
check "dev: a 200 MB message is answered" "error invalid IPC message: larger than 16 MiB" \
    "$(value_of "$report" huge)"
check "dev: the shell answers after the 200 MB message" "answer bereit" "$(value_of "$report" after-huge)"
check "dev: a NUL in a path argument is refused whole" \
    "error invalid args for plugin:webview|read_dropped_file: path must not contain a NUL character" \
    "$(value_of "$report" nul-path)"
check "dev: a frame of the own origin gets no bridge" undefined "$(value_of "$report" frame-object)"
check "dev: a frame's messages are refused" "$refused" "$(value_of "$report" frame-post)"
check "dev: a frame on a missing path runs no inline script, eval or string timer" nothing \
    "$(value_of "$report" frame-reached)"
check "dev: a navigation to another origin is refused" fotivela://localhost/index.html \
    "$(value_of "$report" still-here)"
check "dev: no navigation, new window or link reached the other origin" "" "$(cat "$work/site-dev.log")"
check "dev: no probe error" "" "$(value_of "$report" probe-error)"
check "dev: setup.log holds the one status line" "$(printf '[bereit] Entwicklungsmodus\nEND')" \
    "$(cat "$work/dev/appdata/Fotivela/logs/setup.log" 2>/dev/null; printf END)"
close_window Fotivela
wait_exit "$pid" 30
check "dev: WM_DELETE_WINDOW ends the process normally" 0 "$code"
stop_site

# --- the shipped program ignores the test hooks ---------------------------------------------------
start_site plain-backend fotivela://localhost/index.html 8765
mkdir -p "$work/plain/appdata"
env FOTIVELA_DEV_BACKEND= APPDATA="$work/plain/appdata" FOTIVELA_TEST_SCRIPT="$here/page_probe.js" \
    FOTIVELA_TEST_REPORT="$work/plain/report" "$bin/fotivela" >"$work/plain/stdout" 2>"$work/plain/stderr" &
pid=$!
"$bin/x11_window" find Fotivela 30 >/dev/null
# The page's first health probe (a site on the backend's port logs it) shows that its scripts
# ran; the test host's probe would have reported at the document's start, before them.
check "plain program: the page ran its scripts" yes \
    "$(wait_for_line "$work/plain-backend.log" /api/health 60 && echo yes || echo no)"
sleep 1
check "plain program: both test variables set, no report written" no \
    "$([ -s "$work/plain/report" ] && echo yes || echo no)"
close_window Fotivela
wait_exit "$pid" 30
check "plain program: ends normally" 0 "$code"
stop_site

# --- normal mode: FOTIVELA_DEV_BACKEND not valid UTF-8 counts as not set -----------------------
# The setup thread runs; this build folder is no installation, so it ends with "Fehler" (the
# first start with an installation: shell/tests/e2e_provision/).
start_shell normal FOTIVELA_DEV_BACKEND=$'\xff'
report=$work/normal/report
wait_for_page_probe
missing="Programmressourcen nicht gefunden (gesucht in: $(cd "$bin/.." && pwd)/share/fotivela, $bin)"
wait_for_line "$work/normal/appdata/Fotivela/logs/setup.log" "\[Fehler\]" 30
check "normal: the setup thread ran and reported the missing installation" \
    "$(printf '[Fehler] %s\nEND' "$missing")" \
    "$(cat "$work/normal/appdata/Fotivela/logs/setup.log" 2>/dev/null; printf END)"
answer=$(value_of "$report" setup_status)
failure='{"stage":"Fehler","message":"'"$missing"'","progress":1.0,"done":true,"error":true}'
initial='{"stage":"","message":"","progress":0.0,"done":false,"error":false}'
# The page asks once at its load, which may come before or after the thread's status.
check "normal: setup_status answers the current record" yes \
    "$([ "$answer" == "$failure" ] || [ "$answer" == "$initial" ] && echo yes || echo "no: $answer")"
close_window Fotivela
wait_exit "$pid" 30
check "normal: the process ends normally" 0 "$code"

# --- the framework on its own --------------------------------------------------------------------
out=$work/framework.out
env -u FOTIVELA_TEST_SCRIPT -u FOTIVELA_TEST_REPORT "$bin/framework_probe" >"$out" 2>"$work/framework.err" &
pid=$!
check "framework: window 900x600 with 400x300 minimum" "900 600 400 300" \
    "$("$bin/x11_window" find Rahmen-Test 30 | cut -d' ' -f2-)"
wait_for_report "$out" done "$pid" 300
check "framework: setup hook, then ready" "setup-hook run-event=ready" \
    "$(grep -E '^(setup-hook|run-event=ready)' "$out" | head -2 | tr '\n' ' ' | sed 's/ $//')"
check "framework: the policy header blocks inline scripts" false "$(value_of "$out" inline-script-ran)"
check "framework: the policy header blocks eval" false "$(value_of "$out" eval-ran)"
check "framework: assets carry the policy header" "default-src 'self'" "$(value_of "$out" policy-header)"
check "framework: assets carry their content type" "text/javascript; charset=utf-8" "$(value_of "$out" probe-type)"
check "framework: a path not in the assets is 404" 404 "$(value_of "$out" missing-status)"
check "framework: the 404 carries the policy header" "default-src 'self'" "$(value_of "$out" missing-policy)"
check "framework: HEAD answers the headers without a body" "200 default-src 'self' 0" \
    "$(value_of "$out" "head /probe.js")"
check "framework: HEAD of a missing path: 404 with the policy, no body" "404 default-src 'self' 0" \
    "$(value_of "$out" "head /missing.txt")"
check "framework: a command's error reaches the page" "Nein, danke" "$(value_of "$out" reject)"
check "framework: an error text with a NUL reaches the page whole" 'vor\u0000nach' "$(value_of "$out" reject-nul)"
check "framework: an answer from another thread reaches the page" "spät" "$(value_of "$out" late-answer)"
check "framework: a call dropped unanswered still settles with an error" \
    "the command was dropped without an answer" "$(value_of "$out" dropped)"
check "framework: listen answers the listener id" 1 "$(value_of "$out" listen-id)"
check "framework: an event emitted on another thread reaches the listener" \
    '{"event":"ping","id":1,"payload":{"n":1,"text":"grüezi"}}' "$(value_of "$out" event)"
check "framework: test hooks are off unless asked for" undefined "$(value_of "$out" test-hook)"
check "framework: no probe error" "" "$(value_of "$out" probe-error)"
close_window Rahmen-Test
wait_exit "$pid" 30
check "framework: close ends the loop and the process normally" 0 "$code"
check "framework: run events of the close, in order" \
    "run-event=window:close_requested run-event=exit_requested run-event=window:destroyed run-event=exit" \
    "$(grep -E '^run-event=(window:close|exit|window:destroyed)' "$out" | tr '\n' ' ' | sed 's/ $//')"

# --- a foreign page that has itself redirected to the application while it floods the bridge ----
start_site site-race fotivela://localhost/back.html
out=$work/bridge.out
"$bin/bridge_probe" 8766 >"$out" 2>"$work/bridge.err" &
pid=$!
wait_for_report "$out" "report first" "$pid" 300
# The flood runs until the application's page is back or all its calls are sent: only then are
# all its calls in. WebKitGTK 2.50 ends the foreign page at the redirect into the application's
# scheme without loading the application's page, so that neither mark may come; the bound is the
# flood's own second many times over.
flood_over() { grep -qs '^report back' "$out" || grep -qs '^/log?flood-done' "$work/site-race.log"; }
wait_until 30 flood_over
check "redirect race: the foreign page got no bridge" "/log?bridge=false" "$(grep '^/log?bridge' "$work/site-race.log")"
check "redirect race: the foreign page was redirected to the application" /back "$(grep -m1 '^/back' "$work/site-race.log")"
check "redirect race: none of the flood's calls was accepted" "0 0" \
    "$(grep -c '^count_me' "$out") $(grep -c 'accepted' "$work/site-race.log")"
close_window Brücken-Test
wait_exit "$pid" 30
check "redirect race: the probe ends normally" 0 "$code"
stop_site

# --- signals: the loop ends as for a closed window; the same signal again ends it at once --------
for signal in TERM INT HUP; do
    "$bin/bridge_probe" 8766 >"$work/signal-$signal.out" 2>"$work/signal-$signal.err" &
    pid=$!
    wait_for_report "$work/signal-$signal.out" "report first" "$pid" 300
    kill -s "$signal" "$pid"
    wait_exit "$pid" 30
    check "framework: SIG$signal ends the loop with the exit event, code 0" "run-event=exit 0" \
        "$(grep -m1 '^run-event=exit' "$work/signal-$signal.out") $code"
done
PROBE_SLOW_EXIT=1 "$bin/bridge_probe" 8766 >"$work/slow.out" 2>"$work/slow.err" &
pid=$!
wait_for_report "$work/slow.out" "report first" "$pid" 300
kill -TERM "$pid"
wait_for_report "$work/slow.out" "run-event=exit" "$pid" 300
kill -TERM "$pid"
# The slow exit event takes 30 s: an end well before that is the second signal's. Under the
# sanitizers on a loaded machine the process's own end takes seconds.
wait_exit "$pid" 20
check "framework: a second SIGTERM during a slow exit ends the process at once" 143 "$code"

# The shell with a running backend: an installation with the fake package manager, whose
# interpreter serves the health endpoint on 8765.
install=$work/install
make_install "$install" "$bin/fotivela" "$bin/fake_uv"
echo 'PK' >"$install/share/fotivela/wheels/rawpy-1.0-cp312-cp312-manylinux.whl"
printf 'on *\nout ok\n' >"$work/uv-script"
for signal in TERM INT HUP; do
    root=$work/sig-$signal/appdata/Fotivela
    mkdir -p "$work/sig-$signal/appdata"
    env -u FOTIVELA_DEV_BACKEND APPDATA="$work/sig-$signal/appdata" FOTIVELA_FAKE_HTTP=1 \
        FOTIVELA_FAKE_PYTHON="$bin/fake_python" FOTIVELA_FAKE_SCRIPT="$work/uv-script" \
        "$install/bin/fotivela" >"$work/sig-$signal/stdout" 2>"$work/sig-$signal/stderr" &
    pid=$!
    deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)) && ! grep -q '(pid [0-9]*)' "$root/logs/backend.log" 2>/dev/null; do
        sleep 0.1
    done
    backend=$(grep -o '(pid [0-9]*)' "$root/logs/backend.log" 2>/dev/null | grep -o '[0-9]*')
    check "shell: SIG$signal with a running backend" yes "$([ -n "$backend" ] && running "$backend" && echo yes || echo no)"
    kill -s "$signal" "$pid"
    wait_exit "$pid" 30
    check "shell: SIG$signal ends the shell as a close does" 0 "$code"
    deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)) && [ -n "$backend" ] && running "$backend"; do sleep 0.1; done
    check "shell: SIG$signal leaves no backend" no "$([ -n "$backend" ] && running "$backend" && echo yes || echo no)"
    [ -n "$backend" ] && kill -9 "$backend" 2>/dev/null
done

# --- SIGKILL (a crash, the OOM killer): the backend goes with the shell, the next start's binds --
start_backend_shell() {  # start_backend_shell <case>: the installation's shell on one data root
    mkdir -p "$work/$1" "$work/kill/appdata"
    env -u FOTIVELA_DEV_BACKEND APPDATA="$work/kill/appdata" FOTIVELA_FAKE_HTTP=1 \
        FOTIVELA_FAKE_PYTHON="$bin/fake_python" FOTIVELA_FAKE_SCRIPT="$work/uv-script" \
        "$install/bin/fotivela" >"$work/$1/stdout" 2>"$work/$1/stderr" &
    pid=$!
}
backend_pid() { grep -o '(pid [0-9]*)' "$work/kill/appdata/Fotivela/logs/backend.log" 2>/dev/null | grep -o '[0-9]*'; }
kill_log=$work/kill/appdata/Fotivela/logs/backend.log
start_backend_shell kill
wait_until 120 backend_pid >/dev/null
backend=$(backend_pid)
check "shell: SIGKILL with a running backend" yes "$([ -n "$backend" ] && running "$backend" && echo yes || echo no)"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
check "shell: SIGKILL takes the backend with it within 1 s" yes \
    "$([ -n "$backend" ] && wait_until 1 gone "$backend" && echo yes || echo no)"
check "shell: after SIGKILL port 8765 is free" yes "$(port_free 8765 && echo yes || echo no)"
start_backend_shell kill-next
wait_until 60 bash -c "grep -q '(pid [0-9]*)' '$kill_log' && ! grep -q '(pid $backend)' '$kill_log'"
next_backend=$(backend_pid)
health=$(python3 -c 'import urllib.request; r = urllib.request.urlopen("http://127.0.0.1:8765/api/health", timeout=30); print(r.status, r.read().decode())' 2>&1)
wait_for_line "$kill_log" "Anfrage: GET /api/health" 30
check "shell: the next start's backend binds 8765 and answers" \
    "200 {\"status\":\"ok\"} no" "$health $(grep -q 'nicht verfügbar' "$kill_log" && echo yes || echo no)"
kill -TERM "$pid"
wait_exit "$pid" 30
check "shell: the next start ends as a close does" 0 "$code"
wait_until 20 gone "$next_backend"
for p in $backend $next_backend; do kill -9 "$p" 2>/dev/null; done  # left only by a failure

# --- a flood of events from another thread ------------------------------------------------------
out=$work/flood.out
env -u FOTIVELA_TEST_SCRIPT -u FOTIVELA_TEST_REPORT "$bin/event_flood_probe" 100000 >"$out" 2>"$work/flood.err" &
pid=$!
wait_for_report "$out" "\(flood\|probe-error\)=" "$pid" 600
check "events: 100,000 from a thread reach both listeners whole and in order, a throwing one too" \
    "100000 100000 true true 99999" "$(value_of "$out" flood)"
check "events: no probe error" "" "$(value_of "$out" probe-error)"
close_window Flut-Test
wait_exit "$pid" 30
check "events: the window closes normally after the flood" 0 "$code"

for f in "$work"/*/stderr "$work"/framework.err "$work"/*.err; do
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$f"; then
        echo "not ok sanitizer report in $f" >>"$results"
        cat "$f" >&2
    fi
done
