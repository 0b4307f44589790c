#!/usr/bin/env bash
# The shell's unit tests: the test build (build/test) with ASan and UBSan, every GoogleTest case
# one CTest test.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build/test
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFOTIVELA_SANITIZE=ON >/dev/null ||
    ! cmake --build "$build" -j4; then
    echo "0 1" >"$COUNT_FILE"
    exit 1
fi
bash scripts/count-ctest.sh "$build" -j4
