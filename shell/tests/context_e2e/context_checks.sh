#!/usr/bin/env bash
# The application context in the real shell window, run inside an X server (xvfb-run) with a
# window manager: the content-security policy, the commands and their grants, the choosers and
# the drag strip. Usage: context_checks.sh <bin folder> <web dist folder> <result file>; every
# check appends "ok <name>" or "not ok <name>: <detail>" to the result file.
set -uo pipefail
bin=$1
dist=$2
results=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
. "$here/../e2e/lib.sh"

fail() { printf 'not ok %s\n' "$1" >>"$results"; }

# Moves the held drag over window $1 until file $2 has an "over" after its first $3 lines (at most
# 30 s). A motion that reaches the window before it has the drag's file list gives no "over",
# and the source sends a position only after the window answered the last one: keep moving, as
# a user does.
drag_until_over() {
    local deadline=$((SECONDS + 30)) x=720
    while ((SECONDS < deadline)); do
        xdotool mousemove --window "$1" "$x" 520
        wait_for_line_after "$2" "$3" '^drop-event=over ' 1 && return 0
        x=$((x == 720 ? 730 : 720))
    done
    return 1
}
# Polls command "$@" until it succeeds (at most 30 seconds), printing its output.
poll() {
    local deadline=$((SECONDS + 30)) out
    while ((SECONDS < deadline)); do
        if out=$("$@" 2>/dev/null) && [ -n "$out" ]; then
            echo "$out"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Waits until the page's last reported size matches the regular expression $1 (at most 30 s).
wait_last_size() {
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        [[ "$(grep '^size=' "$report" | tail -1)" =~ $1 ]] && return 0
        sleep 0.1
    done
    return 1
}
window_position() { xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }

# --- a window manager, so that maximizing means something --------------------------------------
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
poll xdotool get_desktop >/dev/null || fail "window manager did not start"

# --- the backend origin (8765) and another origin (8766), both answering everything ------------
for port in 8765 8766; do
    python3 "$here/backend_stub.py" "$port" "$work/ready-$port" >"$work/stub-$port.log" 2>&1 &
    pids+=($!)
done
for port in 8765 8766; do
    poll ls "$work/ready-$port" >/dev/null ||
        fail "backend stub on port $port did not start: $(cat "$work/stub-$port.log")"
done

# --- the shell in development mode with the probe ----------------------------------------------
report=$work/report
: >"$report"
mkdir -p "$work/appdata"
live_worker=$(cd "$dist" && find assets -name 'liveWorker-*.js' | head -1)
[ -n "$live_worker" ] || fail "web build has no live worker"
sed "s|__LIVE_WORKER__|/$live_worker|g" "$here/context_probe.js" >"$work/context_probe.js"
env FOTIVELA_DEV_BACKEND= APPDATA="$work/appdata" FOTIVELA_TEST_SCRIPT="$work/context_probe.js" \
    FOTIVELA_TEST_REPORT="$report" "$bin/fotivela_test_host" >"$work/stdout" 2>"$work/stderr" &
shell_pid=$!
pids+=("$shell_pid")

if ! wait_for_report "$report" '\(checks-done\|probe-error\)=' "$shell_pid" 300; then
    fail "page probe did not finish: $(cat "$report" "$work/stderr" | tail -5)"
fi
check "no probe error" "" "$(value_of "$report" probe-error)"

digests=$(find "$dist" -name '*.js' -type f -print0 | sort -z | xargs -0 -I{} sh -c \
    "printf \"'sha256-%s'\n\" \"\$(openssl dgst -sha256 -binary '{}' | base64 -w0)\"" | LC_ALL=C sort | paste -sd' ')
policy="default-src 'self'; img-src 'self' http://127.0.0.1:8765 data: blob:; connect-src 'self' http://127.0.0.1:8765 ws://127.0.0.1:8765; style-src 'self' 'unsafe-inline'; worker-src 'self'; script-src 'self' $digests"
check "policy header: the five directives and the sorted script digests, byte for byte" \
    "$policy" "$(value_of "$report" policy-header)"
check "policy header: a missing path's 404 carries the same policy" "404 $policy" \
    "$(value_of "$report" missing-policy-header)"
check "an inline script does not run" false "$(value_of "$report" inline-script-ran)"
check "eval does not run" false "$(value_of "$report" eval-ran)"
check "inline style attributes apply" 123px "$(value_of "$report" inline-style-width)"
check "fetch to the own origin passes" "ok 200" "$(value_of "$report" fetch-own-origin)"
check "fetch to http://127.0.0.1:8765 passes" "ok 200" "$(value_of "$report" fetch-backend)"
check "fetch to another port is blocked" blocked "$(value_of "$report" fetch-other-port)"
check "fetch to another host name is blocked" blocked "$(value_of "$report" fetch-other-host)"
check "WebSocket to ws://127.0.0.1:8765 passes" 'message {"message":"status"}' "$(value_of "$report" ws-backend)"
check "WebSocket to another port is blocked" blocked "$(value_of "$report" ws-other-port)"
check "the live worker runs from the own assets and its socket reaches ws://127.0.0.1:8765" \
    'message {"type":"signal","count":1}' "$(value_of "$report" worker-live)"
check "a worker from a blob address is blocked" blocked "$(value_of "$report" worker-blob)"
wait_for_match "$report" '^app-live-worker=' 30
check "the page's live connection runs in its worker, which hands on the backend's signal" \
    'message {"type":"signal","count":1}' "$(value_of "$report" app-live-worker)"
check "the blocks are policy violations" true "$(value_of "$report" violations)"
check "no request reached the other origin" "" "$(grep -v '^$' "$work/stub-8766.log" | head -3)"
check "image from the backend origin loads" "loaded 1x1" "$(value_of "$report" img-backend)"
check "image from another origin does not load" failed "$(value_of "$report" img-other-port)"
check "blob image loads" "loaded 1x1" "$(value_of "$report" img-blob)"
check "data image loads" "loaded 1x1" "$(value_of "$report" img-data)"
check "setup_status answers without a grant" \
    'ok {"stage":"bereit","message":"Entwicklungsmodus","progress":1,"done":true,"error":false}' \
    "$(value_of "$report" setup_status)"
check "start_dragging is refused" "error plugin:window|start_dragging not allowed. Command not found" \
    "$(value_of "$report" start_dragging)"
check "close is refused" "error plugin:window|close not allowed. Command not found" "$(value_of "$report" close)"
check "set_size is refused" "error plugin:window|set_size not allowed. Command not found" "$(value_of "$report" set_size)"
check "app version answers" 'ok "1.4.0"' "$(value_of "$report" app-version)"
check "a granted command that is not built says so" \
    "error plugin:menu|new is not supported by this application" "$(value_of "$report" menu-new)"

# --- the choosers --------------------------------------------------------------------------------
if chooser=$(poll xdotool search --name 'Ordner wählen \(Test\)'); then
    xdotool windowactivate --sync "${chooser%%$'\n'*}" key Escape
    wait_for_match "$report" '^chooser-folder=' 30
    check "a cancelled folder chooser answers null" "ok null" "$(value_of "$report" chooser-folder)"
else
    fail "the folder chooser did not open"
fi
mkdir -p "$work/pick"
: >"$work/pick/Bild 1.txt"
if chooser=$(poll xdotool search --name 'Datei wählen \(Test\)'); then
    # Typed into the location entry at a person's speed. Keys can still get lost while the
    # entry's completion popup appears, so the path is typed again (over the old text) until the
    # chooser answers.
    for attempt in 1 2 3 4; do
        xdotool windowactivate --sync "${chooser%%$'\n'*}" key ctrl+l ctrl+a
        xdotool type --delay 150 "$work/pick/Bild 1.txt"
        xdotool key Return
        wait_for_match "$report" '^chooser-file=' 10 && break
    done
    grep -q '^chooser-file=' "$report" || xdotool key Escape
    check "the file chooser answers the chosen absolute path" "ok \"$work/pick/Bild 1.txt\"" \
        "$(value_of "$report" chooser-file)"
else
    fail "the file chooser did not open"
fi

# --- the drag strip ------------------------------------------------------------------------------
if wait_for_match "$report" '^strip=' 30 && wid=$(poll xdotool search --onlyvisible --name '^Fotivela$'); then
    wid=${wid%%$'\n'*}
    read -r sx sy <<<"$(value_of "$report" strip)"
    xdotool windowactivate --sync "$wid"
    xdotool mousemove --window "$wid" "$sx" "$sy" click --repeat 2 --delay 80 1
    if wait_last_size '^size=19[0-9][0-9]x'; then
        echo "ok double-clicking the drag strip maximizes" >>"$results"
    else
        fail "double-clicking the drag strip maximizes: $(grep '^size=' "$report" | tail -1)"
    fi
    # Each pair of clicks lands far from the last one, so that it counts as a new double click.
    xdotool mousemove --window "$wid" $((sx + 300)) "$sy" click --repeat 2 --delay 80 1
    if wait_last_size '^size=1480x940$'; then
        echo "ok double-clicking it again restores 1480x940" >>"$results"
    else
        fail "double-clicking it again restores 1480x940: $(grep '^size=' "$report" | tail -1)"
    fi

    before=$(window_position "$wid")
    releases=$(grep -c '^strip-release=' "$report")
    xdotool mousemove --window "$wid" "$sx" "$sy" mousedown 1 mousemove_relative 150 120 \
        mousemove_relative 10 10 mouseup 1
    # The release lands where the pointer ended, i.e. on the strip only if the window followed.
    # Press and release again on the strip to know that the drag attempt has been handled.
    xdotool mousemove --window "$wid" $((sx + 600)) "$sy" click 1
    wait_for_match "$report" "^strip-release=$((releases + 1))$" 30
    check "dragging the strip does not move the window" "$before" "$(window_position "$wid")"

    # --- files dragged from another program -------------------------------------------------
    mkdir -p "$work/drop/Shoot 2"
    : >"$work/drop/a.jpg"
    # A roster whose name is not UTF-8 (Windows-1252, from an old archive): the page gets the
    # name's text with the byte written out after U+FFFD, and reads the file through that text.
    roster=$work/drop/$'M\xfcller.csv'
    roster_text=$work/drop/$'M\xef\xbf\xbd'fcller.csv
    printf 'Nr;Name\n' >"$roster"
    # The source takes 40 to 120 ms to hand over its paths, as a busy file manager does.
    "$bin/drag_source" --delay 40-120 Ziehquelle "$work/drop/a.jpg" "$work/drop/Shoot 2" "$roster" \
        >/dev/null 2>&1 &
    pids+=($!)
    if src=$(poll xdotool search --onlyvisible --name '^Ziehquelle$'); then
        src=${src%%$'\n'*}
        xdotool windowmove --sync "$src" 1700 100
        paths="[\"$work/drop/a.jpg\",\"$work/drop/Shoot 2\",\"$roster_text\"]"
        # Windows-1252 bytes, to be read back as they are; b.csv lies beside them, not dropped.
        printf 'M\374ller;5\n' >"$work/drop/a.jpg"
        : >"$work/drop/b.csv"
        drop_events() { grep '^drop-event=' "$report" | cut -d= -f2- | cut -d' ' -f1 | uniq | paste -sd' '; }

        # Pick up in the source, move over the window: enter (with the paths), over; release.
        xdotool mousemove --window "$src" 80 80 mousedown 1 mousemove_relative -- -30 0
        xdotool mousemove --window "$wid" 700 500 mousemove --window "$wid" 705 505
        wait_for_match "$report" '^drop-event=enter ' 30
        drag_until_over "$wid" "$report" 0
        xdotool mouseup 1
        wait_for_match "$report" '^drop-event=drop ' 30
        check "a file drag over the window: enter, over, drop (no leave before the drop)" \
            "enter over drop" "$(drop_events)"
        check "enter carries the absolute paths" "$paths" \
            "$(grep -m1 '^drop-event=enter ' "$report" | sed 's/^drop-event=enter {"paths":\(\[[^]]*\]\).*/\1/')"
        check "drop carries the paths in the order delivered" "$paths" \
            "$(grep -m1 '^drop-event=drop ' "$report" | sed 's/^drop-event=drop {"paths":\(\[[^]]*\]\).*/\1/')"
        wait_for_match "$report" '^drop-read-done=' 30
        check "the page reads back a dropped file, byte for byte" \
            "$work/drop/a.jpg ok \"TfxsbGVyOzUK\"" "$(grep -m1 "^drop-read=$work/drop/a.jpg " "$report" | cut -d= -f2-)"
        check "a dropped folder is not read" "$work/drop/Shoot 2 error „$work/drop/Shoot 2“ ist keine Datei" \
            "$(grep -m1 "^drop-read=$work/drop/Shoot 2 " "$report" | cut -d= -f2-)"
        check "a dropped file whose name is not UTF-8 is read through the path the page got" \
            "$roster_text ok \"TnI7TmFtZQo=\"" "$(grep -m1 -F "drop-read=$roster_text " "$report" | cut -d= -f2-)"
        check "a file that was not dropped is not read" \
            "$work/drop/b.csv error „$work/drop/b.csv“ wurde nicht auf das Fenster gezogen" \
            "$(grep -m1 "^drop-read=$work/drop/b.csv " "$report" | cut -d= -f2-)"

        # In and out again, released over the source: enter, over, leave (null). Each wait
        # counts only what this drag reported: the first drag's lines are before the mark.
        mark=$(mark_of "$report")
        xdotool mousemove --window "$src" 80 80 mousedown 1 mousemove_relative -- -30 0
        xdotool mousemove --window "$wid" 700 500 mousemove --window "$wid" 705 505
        wait_for_line_after "$report" "$mark" '^drop-event=enter ' 30
        drag_until_over "$wid" "$report" "$mark"
        xdotool mousemove --window "$src" 80 80 mousemove --window "$src" 90 90 mouseup 1
        wait_for_line_after "$report" "$mark" '^drop-event=leave ' 30
        check "a file drag that leaves again: enter, over, leave" "enter over drop enter over leave" \
            "$(drop_events)"
        check "leave carries null" "leave null" \
            "$(tail -n +$((mark + 1)) "$report" | grep -m1 '^drop-event=leave ' | cut -d= -f2-)"
    else
        fail "the drag source did not open"
    fi

    "$bin/x11_window" close "$wid" >/dev/null
    deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)) && kill -0 "$shell_pid" 2>/dev/null; do sleep 0.1; done
    if kill -0 "$shell_pid" 2>/dev/null; then
        fail "closing the window ends the shell"
    else
        wait "$shell_pid"
        check "closing the window ends the shell normally" 0 "$?"
    fi
else
    fail "the drag strip was not set up"
fi

if grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/stderr"; then
    fail "sanitizer report from the shell"
    cat "$work/stderr" >&2
fi
