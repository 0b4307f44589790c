#!/usr/bin/env bash
# The shell's unit tests: the test build (build/test) with ASan and UBSan, every GoogleTest case
# one CTest test; and checks more: the layer check (scripts/check-layers.sh) on the tree, the
# same check on each shell case of scripts/test/layer-cases.txt and each web case of an untracked
# file (one check per case), and the format check (clang-format with the repository's
# .clang-format over every tracked C++ file).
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
mkdir -p build
bash scripts/test/check-layers-cases.sh >build/layer-cases.txt
tally_results build/layer-cases.txt $?
grep '^not ok ' build/layer-cases.txt
checks_passed=$((checks_passed + tally_passed))
checks_failed=$((checks_failed + tally_failed))
if git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror; then
    checks_passed=$((checks_passed + 1))
else
    echo "format check: run make format"
    checks_failed=$((checks_failed + 1))
fi

if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFOTIVELA_SANITIZE=ON >/dev/null ||
    ! cmake --build "$build" -j4; then
    echo "$checks_passed $((checks_failed + 1))" >"$COUNT_FILE"
    exit 1
fi
rm -f "$COUNT_FILE"
bash scripts/count-ctest.sh "$build" -j4
rc=$?
read -r passed failed <"$COUNT_FILE" || { passed=0; failed=1; }
echo "$((passed + checks_passed)) $((failed + checks_failed))" >"$COUNT_FILE"
[ "$rc" -eq 0 ] && [ "$checks_failed" -eq 0 ]
