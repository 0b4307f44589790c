#!/usr/bin/env bash
# The real window under Xvfb: the shell in development and normal mode, closed through the window
# manager's close request, and the framework's own probe application (policy header, commands,
# events across threads, run events).
#
# It runs the sanitizer build (build/test, the one the unit tests use): the GTK glue is only
# reached here, so this is where ASan/UBSan can catch its faults. WebKit and GTK keep allocations
# until the process ends, hence detect_leaks=0; every other sanitizer report fails the suite.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test
results=$build/e2e-results.txt

fail_build() {
    echo "0 1" >"$COUNT_FILE"
    exit 1
}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFOTIVELA_SANITIZE=ON >/dev/null || fail_build
cmake --build "$build" -j4 --target fotivela framework_probe x11_window >/dev/null || fail_build

: >"$results"
export ASAN_OPTIONS=detect_leaks=0
export GSETTINGS_BACKEND=memory
export WEBKIT_DISABLE_COMPOSITING_MODE=1
xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash shell/tests/e2e/window_checks.sh "$PWD/$build/bin" "$PWD/$results"
rc=$?

cat "$results"
passed=$(grep -c '^ok ' "$results")
failed=$(grep -c '^not ok ' "$results")
if [ "$rc" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
echo "$passed $failed" >"$COUNT_FILE"
[ "$failed" -eq 0 ]
