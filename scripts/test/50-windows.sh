#!/usr/bin/env bash
# The shell's libraries and tests built for Windows with MinGW-w64 and run under wine.
# Writes "passed failed" to $COUNT_FILE (through scripts/count-ctest.sh).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/windows
. scripts/test/lib/count.sh
. scripts/test/lib/build.sh

if ! build_in "$build"; then
    echo "0 1" >"$COUNT_FILE"
    note_failure "the build of $build failed ($build_log): no Windows test ran"
    exit 1
fi

# A wine prefix of our own inside the build folder, created once; one wine server kept alive
# for the whole run, so that each test program does not pay the server's start (seconds).
export WINEPREFIX="$PWD/build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or Gecko installer prompts
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "50-windows: creating the wine prefix $WINEPREFIX"
    if ! wineboot --init >/dev/null 2>&1; then
        echo "0 1" >"$COUNT_FILE"
        note_failure "wineboot could not create the wine prefix $WINEPREFIX: no Windows test ran"
        exit 1
    fi
fi
wineserver -p 60

# One program first, alone: it brings up the prefix's services, which the first programs that
# ctest starts side by side could otherwise each wait for.
wine cmd /c exit >/dev/null 2>&1
# At most four programs under wine at once: with many more, wine now and then fails to start one
# (cmake/wine-run.sh).
jobs=${JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4
bash scripts/count-ctest.sh "$build" -j "$jobs" --timeout 300
rc=$?
wineserver -k >/dev/null 2>&1  # the server this run started; it ends with its prefix's programs
wineserver -w                   # gone before a next run starts its own
exit $rc
