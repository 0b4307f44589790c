#!/usr/bin/env bash
# The shell's children and all they start, run inside an X server (xvfb-run) and a network
# namespace of its own (port 8765 is ours): an installation with the fake package manager, whose
# first step and then whose backend each start a child and a grandchild (the grandchild in a
# session of its own). For each way of ending the shell (SIGKILL, SIGTERM, a close of the window):
# within 1 s of the shell's end none of the step's processes runs (its keeper, the step, the child,
# the grandchild), nor any of the backend's; the start after that runs the backend on 8765. Usage:
# child_tree_checks.sh <bin folder> <result file>; every check appends "ok <name>" or
# "not ok <name>: <detail>".
set -uo pipefail
bin=$1
results=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ip link set lo up
. "$here/lib.sh"

install=$work/install
make_install "$install" "$bin/fotivela" "$bin/fake_uv"

# start <case> <script>: the installation's shell on the case's data root with the fake script;
# the backend's log of an earlier start is removed, so that what it holds is this start's.
start() {
    mkdir -p "$work/$1/appdata"
    rm -f "$work/$1/appdata/Fotivela/logs/backend.log"
    env -u FOTIVELA_DEV_BACKEND APPDATA="$work/$1/appdata" FOTIVELA_FAKE_HTTP=1 \
        FOTIVELA_FAKE_PYTHON="$bin/fake_python" FOTIVELA_FAKE_SCRIPT="$2" \
        FOTIVELA_FAKE_PIDS="$work/$1/pids" \
        "$install/bin/fotivela" >>"$work/$1/stdout" 2>>"$work/$1/stderr" &
    pid=$!
}

# end_shell <how>: ends the shell by SIGKILL, SIGTERM or a close of its window, and waits for it.
end_shell() {
    case $1 in
    close) close_window Fotivela 60 ;;
    *) kill -s "$1" "$pid" ;;
    esac
    wait_exit "$pid" 30
}

has_lines() { [ "$(cat "$1" 2>/dev/null | wc -l)" -ge "$2" ]; }  # has_lines <file> <count>
parent_of() { awk '{ sub(/.*\) /, ""); print $2 }' "/proc/$1/stat" 2>/dev/null; }

# Whether none of the processes $2… runs within $1 seconds of now (fractions allowed); polls,
# and prints those that still run at the bound (and kills them, so that no later case meets one).
none_runs_within() {
    local limit=$1 begin=$EPOCHREALTIME left p
    shift
    while :; do
        left=()
        for p in "$@"; do running "$p" && left+=("$p"); done
        ((${#left[@]} == 0)) && return 0
        if awk -v b="$begin" -v n="$EPOCHREALTIME" -v l="$limit" 'BEGIN { exit !(n - b > l) }'; then
            echo "still running: ${left[*]}"
            kill -9 "${left[@]}" 2>/dev/null
            return 1
        fi
        sleep 0.02
    done
}

# The tree under the process $1: its keeper (its parent), itself and the family in file $2.
tree_of() {
    local keeper
    keeper=$(parent_of "$1")
    echo "$keeper $1 $(tr '\n' ' ' <"$2")"
}

health() {
    python3 -c 'import urllib.request; r = urllib.request.urlopen("http://127.0.0.1:8765/api/health", timeout=30); print(r.status, r.read().decode())' 2>&1
}

for how in KILL TERM close; do
    name=$how
    [ "$how" != close ] && name=SIG$how
    case=tree-$how
    root=$work/$case/appdata/Fotivela
    mkdir -p "$work/$case"

    # --- a package-manager step with a child and a grandchild --------------------------------
    cat >"$work/$case/step-script" <<SCRIPT
on venv
family $work/$case/step-family
gate $work/$case/step-gate
on *
out ok\n
SCRIPT
    start "$case" "$work/$case/step-script"
    wait_until 120 has_lines "$work/$case/step-family" 2
    step=$(head -1 "$work/$case/pids" 2>/dev/null)
    tree=$(tree_of "$step" "$work/$case/step-family")
    check "tree: $name during a step: the step, its keeper, child and grandchild run" 4 \
        "$(n=0; for p in $tree; do running "$p" && n=$((n + 1)); done; echo $n)"
    end_shell "$how"
    # shellcheck disable=SC2086
    check "tree: $name during a step: none of them runs within 1 s" "" "$(none_runs_within 1 $tree)"

    # --- the backend with a child and a grandchild --------------------------------------------
    touch "$work/$case/step-gate"
    cat >"$work/$case/backend-script" <<SCRIPT
on serve
family $work/$case/backend-family
on *
out ok\n
SCRIPT
    start "$case" "$work/$case/backend-script"
    wait_until 120 has_lines "$work/$case/backend-family" 2
    wait_until 60 grep -qs 'Backend gestartet' "$root/logs/backend.log"
    backend=$(grep -o '(pid [0-9]*)' "$root/logs/backend.log" 2>/dev/null | grep -o '[0-9]*')
    tree=$(tree_of "$backend" "$work/$case/backend-family")
    check "tree: $name with a running backend: it, its keeper, child and grandchild run" 4 \
        "$(n=0; for p in $tree; do running "$p" && n=$((n + 1)); done; echo $n)"
    end_shell "$how"
    # shellcheck disable=SC2086
    check "tree: $name with a running backend: none of them runs within 1 s" "" \
        "$(none_runs_within 1 $tree)"
    check "tree: $name with a running backend: port 8765 is free" yes "$(port_free 8765 && echo yes || echo no)"

    # --- the next start ---------------------------------------------------------------------------
    printf 'on *\nout ok\\n\n' >"$work/$case/plain-script"
    start "$case" "$work/$case/plain-script"
    wait_until 60 grep -qs 'Backend gestartet' "$root/logs/backend.log"
    check "tree: after $name the next start's backend binds 8765 and answers" \
        "200 {\"status\":\"ok\"} no" \
        "$(health) $(grep -q 'nicht verfügbar' "$root/logs/backend.log" && echo yes || echo no)"
    next=$(grep -o '(pid [0-9]*)' "$root/logs/backend.log" 2>/dev/null | grep -o '[0-9]*')
    end_shell TERM
    check "tree: after $name the next start ends normally" 0 "$code"
    wait_until 20 gone "$next"
done

for f in "$work"/*/stderr; do
    if grep -q "ERROR: AddressSanitizer\|runtime error:" "$f"; then
        echo "not ok sanitizer report in $f" >>"$results"
        cat "$f" >&2
    fi
done
