#!/usr/bin/env bash
# The application context in the real shell window under Xvfb with a window manager: policy,
# grants, choosers and the drag strip (shell/tests/context_e2e/context_checks.sh). Runs the
# sanitizer build that the unit tests use, on the web build in web/dist.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test
results=$build/context-e2e-results.txt

fail_build() {
    echo "$1" >&2
    echo "0 1" >"$COUNT_FILE"
    exit 1
}
if [ -f package.json ]; then
    bash scripts/build-web.sh || fail_build "the web build failed"
fi
[ -f web/dist/index.html ] || fail_build "web/dist is missing: build the web interface first (make web)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFOTIVELA_SANITIZE=ON >/dev/null || fail_build "cmake failed"
cmake --build "$build" -j4 --target fotivela_test_host x11_window drag_source >/dev/null || fail_build "the shell build failed"

mkdir -p "$build"
: >"$results"
export ASAN_OPTIONS=detect_leaks=0
export GSETTINGS_BACKEND=memory
xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash shell/tests/context_e2e/context_checks.sh "$PWD/$build/bin" "$PWD/web/dist" "$PWD/$results"
rc=$?

cat "$results"
. scripts/test/lib/count.sh
count_results "$results" "$rc"
