#!/usr/bin/env bash
# The first start in the real window, inside an X server and a network namespace of its own (so
# that port 8765 is ours): a temporary installation with the fake package manager, a fresh data
# root; the page follows the setup channel to "bereit" and its health probe reaches the backend
# that the fake interpreter started; closing the window ends the backend. Then a window closed
# while provisioning runs. Usage: first_start_checks.sh <bin folder> <result file>; every check
# appends "ok <name>" or "not ok <name>: <detail>".
set -uo pipefail
bin=$1
results=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../e2e/lib.sh"
ip link set lo up

# The installation (the test host as bin/fotivela): bin/fotivela and share/fotivela/{bin/uv,backend,wheels}.
install=$work/install
mkdir -p "$install/bin" "$install/share/fotivela/bin" "$install/share/fotivela/backend/fotivela" \
    "$install/share/fotivela/wheels"
cp "$bin/fotivela_test_host" "$install/bin/fotivela"
cp "$bin/fake_uv" "$install/share/fotivela/bin/uv"
echo '[project]' >"$install/share/fotivela/backend/pyproject.toml"
echo 'PK' >"$install/share/fotivela/wheels/rawpy-1.0-cp312-cp312-manylinux.whl"
cat >"$work/script" <<SCRIPT
on venv
gate $work/gate
out Python 3.12 eingerichtet\n
on base
out fotivela installiert\n
on pkg:torch>=2.3
err torch: Hinweis auf stderr\n
on *
out ok\n
SCRIPT

start_shell() {  # start_shell <case> [<appdata folder>, by default the case's own]
    local appdata=${2:-$work/$1/appdata}
    mkdir -p "$appdata" "$work/$1"
    : >"$work/$1/report"
    env -u FOTIVELA_DEV_BACKEND APPDATA="$appdata" FOTIVELA_FAKE_HTTP=1 \
        FOTIVELA_FAKE_PYTHON="$bin/fake_python" FOTIVELA_FAKE_SCRIPT="$work/script" \
        FOTIVELA_FAKE_RECORD="$work/$1/argv" \
        FOTIVELA_TEST_SCRIPT="$here/first_start_probe.js" FOTIVELA_TEST_REPORT="$work/$1/report" \
        "$install/bin/fotivela" >"$work/$1/stdout" 2>"$work/$1/stderr" &
    pid=$!
}

# --- the first start ---------------------------------------------------------------------------
start_shell first
report=$work/first/report
root=$work/first/appdata/Fotivela
wait_for_line "$report" current= 60
check "first start: the page sees the first status through setup_status" \
    "Vorbereiten | Programmdateien kopieren" "$(value_of "$report" current)"
touch "$work/gate"  # the virtual environment waited for the page to listen
wait_for_line "$report" done= 180
expected="Python einrichten | Python 3.12 eingerichtet | 0.08 | false | false
Grundpakete installieren | fotivela installiert | 0.2 | false | false
RAW-Leser (neueste Kameras) | ok | 0.28 | false | false
KI-Pakete (1/9) | torch: Hinweis auf stderr | 0.3 | false | false"
for k in 2 3 4 5 6 7 8 9; do
    p=$(awk -v k=$k 'BEGIN { split("0.3 0.37222224 0.44444445 0.51666665 0.5888889 0.6611111 0.73333335 0.8055555 0.87777776", v, " "); print v[k] }')
    expected+=$'\n'"KI-Pakete ($k/9) | ok | $p | false | false"
done
expected+=$'\n'"bereit | Backend läuft | 1 | true | false"
check "first start: the page receives the setup events in order" "$expected" \
    "$(grep '^status=' "$report" | cut -d= -f2-)"
check "first start: the health probe reaches the backend" '200 {"status":"ok"}' \
    "$(value_of "$report" health)"
check "first start: the backend logged the probe" yes \
    "$(grep -q 'Anfrage: GET /api/health' "$root/logs/backend.log" && echo yes || echo no)"
check "first start: version.txt" "1.4.0" "$(cat "$root/runtime/version.txt")"
check "first start: no probe error" "" "$(value_of "$report" probe-error)"
backend=$(grep -o '(pid [0-9]*)' "$root/logs/backend.log" | grep -o '[0-9]*')
check "first start: the backend runs" yes "$(running "$backend" && echo yes || echo no)"
close_window Fotivela 60
wait_exit "$pid" 30
check "first start: closing the window ends the shell normally" 0 "$code"
deadline=$((SECONDS + 20))
while ((SECONDS < deadline)) && running "$backend"; do sleep 0.1; done
check "first start: the backend ended with the window" no "$(running "$backend" && echo yes || echo no)"

# --- second start: no provisioning, "bereit" first ----------------------------------------------
mkdir -p "$work/second"
cp -r "$work/first/appdata" "$work/second/"
echo "stale line" >"$work/second/appdata/Fotivela/logs/backend.log"
start_shell second
report=$work/second/report
wait_for_line "$report" done= 120
check "second start: the page sees only the final status" "bereit | Backend läuft" \
    "$(value_of "$report" current)"
check "second start: the health probe reaches the backend" '200 {"status":"ok"}' \
    "$(value_of "$report" health)"
check "second start: no package manager run" "" "$(grep -v 'fake_python\|/python' "$work/second/argv" 2>/dev/null)"
check "second start: backend.log emptied" no \
    "$(grep -q 'stale line' "$work/second/appdata/Fotivela/logs/backend.log" && echo yes || echo no)"
close_window Fotivela 60
wait_exit "$pid" 30
check "second start: closing ends the shell normally" 0 "$code"

# --- the window closed while provisioning runs --------------------------------------------------
rm -f "$work/gate"
start_shell closed
report=$work/closed/report
wait_for_line "$report" current= 60
# The first status comes before the package manager is copied and started: wait for the command.
uv_pid=
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)) && [ -z "$uv_pid" ]; do
    uv_pid=$(pgrep -f "^$work/closed/appdata/Fotivela/runtime/bin/uv venv" | head -1)
    [ -n "$uv_pid" ] || sleep 0.1
done
close_window Fotivela 60
wait_exit "$pid" 30
check "closed during provisioning: the shell ends normally" 0 "$code"
check "closed during provisioning: the running command is not stopped" yes \
    "$([ -n "$uv_pid" ] && running "$uv_pid" && echo yes || echo no)"
check "closed during provisioning: no version.txt" no \
    "$(test -e "$work/closed/appdata/Fotivela/runtime/version.txt" && echo yes || echo no)"

# --- the next start while that command still runs from the runtime's copy of uv -----------------
start_shell restart "$work/closed/appdata"
report=$work/restart/report
newer_uv=
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)) && [ -z "$newer_uv" ] && ! grep -q '^done=' "$report"; do
    newer_uv=$(pgrep -f "^$work/closed/appdata/Fotivela/runtime/bin/uv venv" | grep -vx "$uv_pid" | head -1)
    [ -n "$newer_uv" ] || sleep 0.1
done
[ -n "$uv_pid" ] && kill -9 "$uv_pid"  # the earlier command, let go only now
wait_for_line "$report" current= 60   # the page listens: it sees every status from here on
touch "$work/gate"
wait_for_line "$report" '\(done=\|current=Fehler\)' 180
check "restart while the earlier command runs: provisioning passes the copy of uv" \
    "bereit | Backend läuft | 1 | true | false" \
    "$(grep -E '^(status|current)=' "$report" | tail -1 | cut -d= -f2-)"
close_window Fotivela 60
wait_exit "$pid" 30
check "restart while the earlier command runs: closing ends the shell normally" 0 "$code"

for f in "$work"/*/stderr; do
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$f"; then
        echo "not ok sanitizer report in $f" >>"$results"
        cat "$f" >&2
    fi
done
