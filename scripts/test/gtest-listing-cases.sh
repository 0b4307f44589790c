#!/usr/bin/env bash
# The repository's GoogleTest setup (cmake/google-test.cmake) and scripts/count-ctest.sh on test
# programs of their own (scripts/test/gtest-listing/): a program that lists its cases only after
# its build has ended (as a slow start under the sanitizers on a busy machine may) must not fail
# the build, and ctest -j runs its cases; a program that cannot be listed is a failure that names
# it. Prints "ok <case>" or "not ok <case>: …" per case; fails when one is not ok.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. scripts/test/lib/cases.sh "gtest listing"
build() {  # build <case>: configures and builds the fixture for the case; answers whether it built
    cmake -S scripts/test/gtest-listing -B "$work/$1" -DFOTIVELA_SOURCE="$PWD" -DLISTING="$1" \
        -DBUILD_DONE="$work/$1.built" >"$work/$1.log" 2>&1 &&
        cmake --build "$work/$1" -j2 >>"$work/$1.log" 2>&1
}
counted() {  # counted <case>: runs the case's tests through count-ctest.sh; prints the count file
    COUNT_FILE="$work/$1.count" bash scripts/count-ctest.sh "$work/$1" -j4 >"$work/$1.ctest.log" 2>&1
    cat "$work/$1.count" "$work/$1.count.failures" 2>/dev/null
}

if build waits_for_build; then
    touch "$work/waits_for_build.built"
    out=$(counted waits_for_build)
    report "a program that lists its cases only after its build: ctest -j runs its three cases" \
        "$([ "$out" = "3 0" ] || echo "count [$out]: $(tail -5 "$work/waits_for_build.ctest.log")")"
else
    report "a program that lists its cases only after its build: ctest -j runs its three cases" \
        "the build failed: $(grep -m3 -i 'error\|timeout' "$work/waits_for_build.log")"
fi

if build fails; then
    out=$(counted fails)
    report "a program that cannot be listed fails the count and is named" \
        "$(grep -q "listing_fails could not list its tests" <<<"$out" && [ "$(head -1 <<<"$out")" = "0 1" ] ||
            echo "count [$out]")"
else
    report "a program that cannot be listed fails the count and is named" \
        "the build failed: $(grep -m3 -i 'error\|timeout' "$work/fails.log")"
fi
exit "$failed"
