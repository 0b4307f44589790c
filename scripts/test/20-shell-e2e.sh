#!/usr/bin/env bash
# The real window under Xvfb, in a network namespace of its own (ports 8765 and 8766 are ours):
# the shell in development and normal mode, closed through the window manager's close request or
# ended by a signal, its bridge against other documents and oversized messages, and the
# framework's own probe applications (policy header, commands, events across threads, run
# events, the redirect race); and the processes that the shell's children start, which end with
# the shell however it ends (child_tree_checks.sh).
#
# The checks run twice: on the sanitizer build (build/test), because the GTK glue is only reached
# here, so this is where ASan/UBSan can catch its faults; and on the plain build (build/, what
# `make build` leaves), because that is the program that ships. WebKit and GTK keep allocations
# until the process ends, hence detect_leaks=0; every other sanitizer report fails the suite.
set -uo pipefail
cd "$(dirname "$0")/../.."
results=build/e2e-results.txt
mkdir -p build
: >"$results"

. scripts/test/lib/count.sh
. scripts/test/lib/build.sh
targets=(fotivela fotivela_test_host framework_probe bridge_probe event_flood_probe x11_window fake_uv fake_python)
for dir in build/test build; do
    if ! build_in "$dir" "${targets[@]}"; then
        echo "0 1" >"$COUNT_FILE"
        note_failure "the build of the window programs in $dir failed ($build_log): no window check ran"
        exit 1
    fi
done

export ASAN_OPTIONS=detect_leaks=0
export GSETTINGS_BACKEND=memory
rc=0
for kind in sanitize plain; do
    bin=$PWD/build/test/bin
    [ "$kind" = plain ] && bin=$PWD/build/bin
    part=build/e2e-$kind.txt
    : >"$part"
    unshare -n xvfb-run -a -s "-screen 0 1920x1080x24" bash shell/tests/e2e/window_checks.sh "$bin" "$PWD/$part" ||
        rc=1
    unshare -n xvfb-run -a -s "-screen 0 1920x1080x24" bash shell/tests/e2e/child_tree_checks.sh "$bin" "$PWD/$part" ||
        rc=1
    sed "s/^\(ok\|not ok\) /\1 [$kind] /" "$part" >>"$results"
done

cat "$results"
count_results "$results" "$rc"
