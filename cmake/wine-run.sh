#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine, for ctest. Now and then, while many tests
# start side by side, wine ends at once with a failure before the program has written anything
# (a test program always writes its first line at once): such a start is tried again, once, and
# the log says so. Whatever the program itself did counts as it is.
set -u
out=$(mktemp)
err=$(mktemp)
wine "$@" 2>"$err" | tee "$out"
rc=${PIPESTATUS[0]}
cat "$err" >&2
if [ "$rc" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    rm -f "$out" "$err"
    echo "wine-run: wine ended with exit code $rc before the program wrote anything; starting it again" >&2
    exec wine "$@"
fi
rm -f "$out" "$err"
exit "$rc"
