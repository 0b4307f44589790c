# Helpers of the window tests (window_checks.sh, child_tree_checks.sh, context_checks.sh,
# first_start_checks.sh) and of the setup flood bench, sourced by each. They write to the result file $results ("ok <name>" or "not ok <name>: …")
# and find the window with the test program "$bin/x11_window".

check() {  # check <name> <expected> <actual>
    if [ "$2" == "$3" ]; then
        echo "ok $1" >>"$results"
    else
        printf 'not ok %s: expected [%s], got [%s]\n' "$1" "$2" "$3" >>"$results"
    fi
}

# Runs the command $2… every 0.1 s until it succeeds (at most $1 seconds).
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while ((SECONDS < deadline)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits until file $1 has a line starting with $2, a basic regular expression (at most $3 s).
wait_for_line() { wait_until "$3" grep -qs "^$2" "$1"; }

# Waits until the report file $1 of a probe that process $3 runs has a line starting with $2, a
# basic regular expression: the end mark of one stage of the probe's work, or of all of it. At
# most $4 seconds, a bound on that stage's work on a slow machine (it only turns a hang into a
# failure); a process that ended ends the wait at once, since it writes no more.
wait_for_report() {
    local deadline=$((SECONDS + $4))
    until grep -qs "^$2" "$1"; do
        if ((SECONDS >= deadline)) || ! running "$3"; then
            grep -qs "^$2" "$1"
            return
        fi
        sleep 0.1
    done
}

# Waits until file $1 has a line matching the extended regular expression $2 (at most $3 s).
wait_for_match() { wait_until "$3" grep -qsE "$2" "$1"; }

# The number of lines file $1 has now: a mark for wait_for_line_after.
mark_of() { wc -l <"$1" 2>/dev/null || echo 0; }

# Whether file $1 has, after its first $2 lines, a line matching the extended regular
# expression $3. Not "tail | grep -q": grep ending at the first match makes tail fail, and
# pipefail would count that as no match.
has_line_after() { grep -qE "$3" < <(tail -n +$(($2 + 1)) "$1" 2>/dev/null); }

# Waits until file $1 has, after its first $2 lines, a line matching $3 (at most $4 seconds):
# only what came after the mark counts.
wait_for_line_after() { wait_until "$4" has_line_after "$1" "$2" "$3"; }

# The value of the line "name=value" in file $1.
value_of() { grep -m1 "^$2=" "$1" | cut -d= -f2-; }

running() {  # running <pid>: the process exists and has not ended
    [ -r "/proc/$1/stat" ] && ! awk '{ exit !($3 == "Z" || $3 == "X") }' "/proc/$1/stat"
}
gone() { ! running "$1"; }

# Whether a server could listen on 127.0.0.1 port $1 now (as the backend binds: SO_REUSEADDR).
port_free() {
    python3 -c 'import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))' "$1" 2>/dev/null
}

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

# close_window <title> [<seconds>, 30 unless given]: finds the window and sends it the close
# request.
close_window() {
    local found
    found=$("$bin/x11_window" find "$1" "${2:-30}") || return 1
    "$bin/x11_window" close "${found%% *}"
}

# make_install <folder> <shell program> <package manager>: an installation as the package lays it
# out: bin/fotivela (the given program) with the keeper that runs its children beside it,
# share/fotivela/bin/uv and share/fotivela/backend with its project file, and an empty
# share/fotivela/wheels.
make_install() {
    mkdir -p "$1/bin" "$1/share/fotivela/bin" "$1/share/fotivela/backend" "$1/share/fotivela/wheels"
    cp "$2" "$1/bin/fotivela"
    cp "$(dirname "$2")/fotivela_keeper" "$1/bin/"
    cp "$3" "$1/share/fotivela/bin/uv"
    echo '[project]' >"$1/share/fotivela/backend/pyproject.toml"
}
