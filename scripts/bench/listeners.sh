#!/usr/bin/env bash
# 10,000 unlistens of the page's event listeners against the 10,000 listens that made them;
# prints both medians and their ratio. Optimised build without sanitizers in build/bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DFOTIVELA_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target listeners_bench >/dev/null
"$build/bin/listeners_bench" 10000
