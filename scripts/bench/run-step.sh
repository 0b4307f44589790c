#!/usr/bin/env bash
# The command runner: run_step over a child printing 200,000 lines (each a status: stored,
# logged to setup.log and emitted as an event into the test host) against the floor of the same
# per-line work (a plain loop: open/append/close of setup.log and one event per line); paired
# runs, one warm-up, median per-pair ratio with min–max. The real path through the window:
# status-flood.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
bench_build run_step_bench fake_uv
"$bench_build_dir/bin/run_step_bench" "${LINES:-200000}" "${PAIRS:-7}"
