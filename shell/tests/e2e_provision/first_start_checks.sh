#!/usr/bin/env bash
# The first start in the real window, inside an X server and a network namespace of its own (so
# that port 8765 is ours): a temporary installation with the fake package manager, a fresh data
# root; the page follows the setup channel to "bereit" and its health probe reaches the backend
# that the fake interpreter started; closing the window ends the backend. Then a window closed
# while provisioning runs, the start after it, and two starts at once on one data root. Usage: first_start_checks.sh <bin folder> <result file>; every check
# appends "ok <name>" or "not ok <name>: <detail>".
set -uo pipefail
bin=$1
results=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../e2e/lib.sh"
ip link set lo up

# The installation (the test host as bin/fotivela), with the backend's package folder.
install=$work/install
make_install "$install" "$bin/fotivela_test_host" "$bin/fake_uv"
mkdir -p "$install/share/fotivela/backend/fotivela"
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
    "$("$bin/provision_table" | awk -F'\t' '$1 == "prepare" { print $2 }') | Programmdateien kopieren" \
    "$(value_of "$report" current)"
touch "$work/gate"  # the virtual environment waited for the page to listen
wait_for_line "$report" done= 180
# The statuses the page gets, from the step table (provision_table), each with the message that
# the script above makes its command print; the first status came before the page listened.
expected=
while IFS=$'\t' read -r step stage progress requirement; do
    case $step in
    venv) message="Python 3.12 eingerichtet" ;;
    base) message="fotivela installiert" ;;
    shipped_wheel) message=ok ;;
    ai_package) message=ok && [ "$requirement" == "torch>=2.3" ] && message="torch: Hinweis auf stderr" ;;
    *) continue ;;  # the status before the page listened; the fallback, not needed here
    esac
    expected+="$stage | $message | $progress | false | false"$'\n'
done < <("$bin/provision_table")
expected+="bereit | Backend läuft | 1 | true | false"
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
# The package manager's commands end with the shell (the backend too: window_checks.sh).
check "closed during provisioning: the running command ends with the shell" no \
    "$([ -n "$uv_pid" ] && wait_until 5 gone "$uv_pid" && echo no || echo yes)"
check "closed during provisioning: no version.txt" no \
    "$(test -e "$work/closed/appdata/Fotivela/runtime/version.txt" && echo yes || echo no)"

# --- the next start after that close ------------------------------------------------------------
start_shell restart "$work/closed/appdata"
report=$work/restart/report
wait_for_line "$report" current= 60  # the page listens: it sees every status from here on
touch "$work/gate"
wait_for_line "$report" '\(done=\|current=Fehler\)' 180
check "restart after a close during provisioning: provisioning runs to its end" \
    "bereit | Backend läuft | 1 | true | false" \
    "$(grep -E '^(status|current)=' "$report" | tail -1 | cut -d= -f2-)"
check "restart after a close during provisioning: no temporary copy of uv left" "" \
    "$(ls "$work/closed/appdata/Fotivela/runtime/bin" | grep -v '^uv$')"
close_window Fotivela 60
wait_exit "$pid" 30
check "restart after a close during provisioning: closing ends the shell normally" 0 "$code"

# --- two starts at once on a fresh data root ----------------------------------------------------
# One provisions and runs the backend; the other touches nothing and says why. Once the first has
# ended, the next start takes over, while the refused one is still open.
# The last status the page has seen, as "stage | message" (a setup_status answer has no more).
final_of() { grep -E '^(status|current)=' "$work/$1/report" | tail -1 | cut -d= -f2- | awk -F' [|] ' '{ print $1 " | " $2 }'; }
twins=$work/twins/appdata
start_shell twin-a "$twins"
pid_a=$pid
start_shell twin-b "$twins"
pid_b=$pid
wait_for_line "$work/twin-a/report" '\(done=\|current=Fehler\)' 180
wait_for_line "$work/twin-b/report" '\(done=\|current=Fehler\)' 180
ready="bereit | Backend läuft"
refused="Fehler | Fotivela läuft bereits."
check "two starts at once: one runs the backend, the other is refused" \
    "$(printf '%s\n%s' "$refused" "$ready")" "$(printf '%s\n%s' "$(final_of twin-a)" "$(final_of twin-b)" | sort)"
check "two starts at once: one provisioning (12 package-manager runs)" 12 \
    "$(cat "$work/twin-a/argv" "$work/twin-b/argv" 2>/dev/null | cut -f1 | grep -c '/runtime/bin/uv$')"
log=$twins/Fotivela/logs/backend.log
# Its lines: the script's "ok" (the rule "on *" covers the backend too) and the fake's own.
check "two starts at once: one backend" 1 "$(grep -c '^Backend gestartet auf Port 8765 (pid [0-9]*)$' "$log")"
check "two starts at once: every line of its log whole" "" \
    "$(grep -vE '^(ok|Backend gestartet auf Port 8765 \(pid [0-9]+\)|Backend schreibt auch auf stderr|Backend läuft [0-9]+|Anfrage: [A-Z]+ /[^ ]* HTTP/1.1)$' "$log")"
if [ "$(final_of twin-a)" == "$ready" ]; then
    running_pid=$pid_a refused_pid=$pid_b
else
    running_pid=$pid_b refused_pid=$pid_a
fi
kill -TERM "$running_pid"
wait_exit "$running_pid" 30
check "two starts at once: the running one ends normally" 0 "$code"
start_shell twin-c "$twins"
wait_for_line "$work/twin-c/report" '\(done=\|current=Fehler\)' 120
check "two starts at once: after the first has ended, the next start runs" "$ready" "$(final_of twin-c)"
check "two starts at once: its health probe reaches its backend" '200 {"status":"ok"}' \
    "$(value_of "$work/twin-c/report" health)"
kill -TERM "$pid" "$refused_pid"
wait_exit "$pid" 30
check "two starts at once: the next start ends normally" 0 "$code"
wait_exit "$refused_pid" 30
check "two starts at once: the refused one ends normally" 0 "$code"

for f in "$work"/*/stderr; do
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$f"; then
        echo "not ok sanitizer report in $f" >>"$results"
        cat "$f" >&2
    fi
done
