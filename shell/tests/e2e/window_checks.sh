#!/usr/bin/env bash
# The window checks, run inside an X server (xvfb-run): the shell in development mode and in
# normal mode, and the framework's own probe application. Usage: window_checks.sh <bin folder>
# <result file>; every check appends "ok <name>" or "not ok <name>: <detail>" to the result file.
set -uo pipefail
bin=$1
results=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # check <name> <expected> <actual>
    if [ "$2" == "$3" ]; then
        echo "ok $1" >>"$results"
    else
        printf 'not ok %s: expected [%s], got [%s]\n' "$1" "$2" "$3" >>"$results"
    fi
}

# Waits until file $1 has a line starting with $2 (at most $3 seconds).
wait_for_line() {
    local deadline=$((SECONDS + $3))
    while ((SECONDS < deadline)); do
        grep -q "^$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The value of the line "name=value" in file $1.
value_of() { grep -m1 "^$2=" "$1" | cut -d= -f2-; }

# Waits for the end of our child process $1 (at most $2 seconds); sets $code to its exit code,
# or to "running" (and kills it) at the deadline. Not for a subshell: only we can wait for it.
wait_exit() {
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)) && kill -0 "$1" 2>/dev/null; do sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then
        kill -9 "$1"
        wait "$1"
        code=running
        return
    fi
    wait "$1"
    code=$?
}

# Starts the shell with the page probe; $1 names the case, the rest are env assignments.
start_shell() {
    local name=$1
    shift
    mkdir -p "$work/$name/appdata"
    : >"$work/$name/report"
    env -u FOTIVELA_DEV_BACKEND "$@" APPDATA="$work/$name/appdata" \
        FOTIVELA_TEST_SCRIPT="$here/page_probe.js" FOTIVELA_TEST_REPORT="$work/$name/report" \
        "$bin/fotivela" >"$work/$name/stdout" 2>"$work/$name/stderr" &
    pid=$!
}

close_window() {  # close_window <title>: finds the window and sends it the close request
    local found
    found=$("$bin/x11_window" find "$1" 30) || return 1
    "$bin/x11_window" close "${found%% *}"
}

# --- the shell in development mode -------------------------------------------------------------
start_shell dev FOTIVELA_DEV_BACKEND=
report=$work/dev/report
check "dev: window titled Fotivela, 1480x940 inner, 1100x700 minimum" "1480 940 1100 700" \
    "$("$bin/x11_window" find Fotivela 30 | cut -d' ' -f2-)"
wait_for_line "$report" done= 60
check "dev: injected object present before the page's scripts" true "$(value_of "$report" object-before-page)"
check "dev: injected object frozen" true "$(value_of "$report" object-frozen)"
check "dev: injected object not enumerable" false "$(value_of "$report" object-enumerable)"
check "dev: setup_status answer byte for byte" \
    '{"stage":"bereit","message":"Entwicklungsmodus","progress":1.0,"done":true,"error":false}' \
    "$(value_of "$report" setup_status)"
check "dev: invoke parses the answer" bereit "$(value_of "$report" setup_status-invoke-stage)"
check "dev: unknown command answered with the framework's error" \
    "true:command gibt_es_nicht not found" "$(value_of "$report" unknown-command)"
check "dev: page sees 1480x940" 1480x940 "$(value_of "$report" inner-size)"
check "dev: no probe error" "" "$(value_of "$report" probe-error)"
check "dev: setup.log holds the one status line" "$(printf '[bereit] Entwicklungsmodus\nEND')" \
    "$(cat "$work/dev/appdata/Fotivela/logs/setup.log" 2>/dev/null; printf END)"
close_window Fotivela
wait_exit "$pid" 30
check "dev: WM_DELETE_WINDOW ends the process normally" 0 "$code"

# --- normal mode: FOTIVELA_DEV_BACKEND not valid UTF-8 counts as not set -----------------------
# The setup thread runs; this build folder is no installation, so it ends with "Fehler" (the
# first start with an installation: shell/tests/e2e_provision/).
start_shell normal FOTIVELA_DEV_BACKEND=$'\xff'
report=$work/normal/report
wait_for_line "$report" done= 60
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
wait_for_line "$out" done 60
check "framework: setup hook, then ready" "setup-hook run-event=ready" \
    "$(grep -E '^(setup-hook|run-event=ready)' "$out" | head -2 | tr '\n' ' ' | sed 's/ $//')"
check "framework: the policy header blocks inline scripts" false "$(value_of "$out" inline-script-ran)"
check "framework: the policy header blocks eval" false "$(value_of "$out" eval-ran)"
check "framework: assets carry the policy header" "default-src 'self'" "$(value_of "$out" policy-header)"
check "framework: assets carry their content type" "text/javascript; charset=utf-8" "$(value_of "$out" probe-type)"
check "framework: a path not in the assets is 404" 404 "$(value_of "$out" missing-status)"
check "framework: a command's error reaches the page" "Nein, danke" "$(value_of "$out" reject)"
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

# --- a flood of events from another thread ------------------------------------------------------
out=$work/flood.out
env -u FOTIVELA_TEST_SCRIPT -u FOTIVELA_TEST_REPORT "$bin/event_flood_probe" 100000 >"$out" 2>"$work/flood.err" &
pid=$!
wait_for_line "$out" "flood=\|probe-error=" 120
check "events: 100,000 from a thread reach both listeners whole and in order, a throwing one too" \
    "100000 100000 true true 99999" "$(value_of "$out" flood)"
check "events: no probe error" "" "$(value_of "$out" probe-error)"
close_window Flut-Test
wait_exit "$pid" 30
check "events: the window closes normally after the flood" 0 "$code"

for f in "$work"/*/stderr "$work"/framework.err "$work"/flood.err; do
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$f"; then
        echo "not ok sanitizer report in $f" >>"$results"
        cat "$f" >&2
    fi
done
