# Shared by the benchmarks of scripts/bench/ (sourced, not run). Every bench builds what it needs
# in build/bench, an optimised build without sanitizers that only benchmarks use, configured the
# same way by each of them so that none reconfigures another's.
bench_build_dir=build/bench

bench_build() {  # bench_build <target>...
    cmake -S . -B "$bench_build_dir" -DCMAKE_BUILD_TYPE=Release -DFOTIVELA_SANITIZE=OFF \
        -DFOTIVELA_TESTS=ON >/dev/null
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$bench_build_dir" -j4 "${targets[@]}" >/dev/null
}

# Median, minimum and maximum of the numbers on standard input, one per line: "median min max".
median_min_max() {
    sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) { print "nan nan nan"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}

descendants() {  # every process below $1
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}

pss_kib_of_tree() {  # PSS of process $1 and all its descendants, in KiB
    local total=0 p kib
    for p in "$1" $(descendants "$1"); do
        kib=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null)
        total=$((total + ${kib:-0}))
    done
    echo "$total"
}

now_ms() { date +%s%3N; }

wait_for_line() {  # wait_for_line <file> <regex> <seconds>
    local deadline=$((SECONDS + $3))
    until grep -q "$2" "$1" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.01
    done
}

# Starts an X server on a display number that the server itself finds free (-displayfd), so
# that benches and tests of others starting at the same moment cannot take the same one; sets
# DISPLAY and xvfb_pid. Stop it with stop_xvfb.
start_xvfb() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    xvfb_pid=$!
    local deadline=$((SECONDS + 30))
    until [ -s "$number_file" ]; do
        if ((SECONDS >= deadline)) || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "the X server did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=:$(head -n1 "$number_file")
    rm -f "$number_file"
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
}
