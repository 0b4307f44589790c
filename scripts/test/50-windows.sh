#!/usr/bin/env bash
# The shell's libraries and tests built for Windows with MinGW-w64 and run under wine.
# Writes "passed failed" to $COUNT_FILE (through scripts/count-ctest.sh).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/windows
jobs=${JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4

# A wine prefix of our own inside the build folder, created once; one wine server kept alive
# for the whole run, so that each test program does not pay the server's start (seconds).
export WINEPREFIX="$PWD/build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or Gecko installer prompts
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "50-windows: creating the wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
fi
wineserver -p 60

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Debug >"$build.configure.txt" 2>&1 ||
    { cat "$build.configure.txt"; exit 1; }
cmake --build "$build" -j "$jobs" || exit 1
# One program first, alone: it brings up the prefix's services, which the first programs that
# ctest starts side by side could otherwise each wait for.
wine cmd /c exit >/dev/null 2>&1
bash scripts/count-ctest.sh "$build" -j "$jobs" --timeout 300
rc=$?
wineserver -k >/dev/null 2>&1  # the server this run started; it ends with its prefix's programs
wineserver -w                   # gone before a next run starts its own
exit $rc
