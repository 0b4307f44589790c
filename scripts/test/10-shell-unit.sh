#!/usr/bin/env bash
# The shell's unit tests: the test build (build/test) with ASan and UBSan, every GoogleTest case
# one CTest test; and checks more: the layer check (scripts/check-layers.sh) on the tree, the
# same check on each shell case of scripts/test/layer-cases.txt and each web case of an untracked
# file (one check per case), the cases of the test tooling itself (the GoogleTest setup:
# scripts/test/gtest-listing-cases.sh; the suites' run and count: scripts/test/test-all-cases.sh)
# and the format check (clang-format with the repository's .clang-format over every tracked C++
# file).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test

checks_passed=0
checks_failed=0
if bash scripts/check-layers.sh; then
    checks_passed=$((checks_passed + 1))
else
    checks_failed=$((checks_failed + 1))
fi
. scripts/test/lib/count.sh
. scripts/test/lib/build.sh
mkdir -p build
for cases in check-layers-cases gtest-listing-cases test-all-cases; do
    bash "scripts/test/$cases.sh" >"build/$cases.txt"
    tally_results "build/$cases.txt" $?
    grep '^not ok ' "build/$cases.txt"
    checks_passed=$((checks_passed + tally_passed))
    checks_failed=$((checks_failed + tally_failed))
done
if git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror; then
    checks_passed=$((checks_passed + 1))
else
    echo "format check: run make format"
    checks_failed=$((checks_failed + 1))
fi

if ! build_in "$build"; then
    echo "$checks_passed $((checks_failed + 1))" >"$COUNT_FILE"
    note_failure "the build of $build failed ($build_log): none of its unit tests ran"
    exit 1
fi
rm -f "$COUNT_FILE"
bash scripts/count-ctest.sh "$build" -j "${JOBS:-$(nproc)}"
rc=$?
read -r passed failed <"$COUNT_FILE" || { passed=0; failed=1; }
echo "$((passed + checks_passed)) $((failed + checks_failed))" >"$COUNT_FILE"
[ "$rc" -eq 0 ] && [ "$checks_failed" -eq 0 ]
