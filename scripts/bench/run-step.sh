#!/usr/bin/env bash
# A 200,000-line burst through run_step (each line a status: stored, logged to setup.log and
# emitted as an event) against `cat` of the same input into /dev/null; prints both rates and
# their ratio. Optimised build without sanitizers in build/bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DFOTIVELA_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target run_step_bench fake_uv >/dev/null
"$build/bin/run_step_bench" 200000
