#!/usr/bin/env bash
# The first start in the real window under Xvfb, with the fake package manager and interpreter
# (shell/tests/e2e_provision/first_start_checks.sh), in a network namespace of its own so that
# the backend's fixed port 8765 cannot meet another program's. Uses the sanitizer build.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test
results=$build/provision-e2e-results.txt

. scripts/test/lib/count.sh
. scripts/test/lib/build.sh
if ! build_in "$build" fotivela_test_host fake_uv fake_python x11_window provision_table; then
    echo "0 1" >"$COUNT_FILE"
    note_failure "the build of the first start's programs in $build failed ($build_log): no check ran"
    exit 1
fi

: >"$results"
export ASAN_OPTIONS=detect_leaks=0
export GSETTINGS_BACKEND=memory
unshare -n xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash shell/tests/e2e_provision/first_start_checks.sh "$PWD/$build/bin" "$PWD/$results"
rc=$?

cat "$results"
count_results "$results" "$rc"
