#!/usr/bin/env bash
# The application context in the real shell window under Xvfb with a window manager: policy,
# grants, choosers and the drag strip (shell/tests/context_e2e/context_checks.sh). Runs the
# sanitizer build that the unit tests use, on the web build in web/dist.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test
results=$build/context-e2e-results.txt

. scripts/test/lib/count.sh
. scripts/test/lib/build.sh
fail_build() {
    echo "0 1" >"$COUNT_FILE"
    note_failure "$1: no check ran"
    exit 1
}
if [ -f package.json ]; then
    bash scripts/build-web.sh || fail_build "the web build failed"
fi
[ -f web/dist/index.html ] || fail_build "web/dist is missing: build the web interface first (make web)"
build_in "$build" fotivela_test_host x11_window drag_source ||
    fail_build "the build of the context's programs in $build failed ($build_log)"

mkdir -p "$build"
: >"$results"
export ASAN_OPTIONS=detect_leaks=0
export GSETTINGS_BACKEND=memory
# In a network namespace of its own: the backend's port 8765 and the other origin's 8766 are ours.
unshare -n bash -c 'ip link set lo up && exec "$@"' - xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash shell/tests/context_e2e/context_checks.sh "$PWD/$build/bin" "$PWD/web/dist" "$PWD/$results"
rc=$?

cat "$results"
count_results "$results" "$rc"
