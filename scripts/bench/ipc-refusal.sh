#!/usr/bin/env bash
# How long the main thread is held by a message that the shell refuses: 200 MB (MEGABYTES)
# without the secret, and 200 MB through the bridge object (beyond the size limit), against a
# 1 kB message of each kind; ROUNDS (default 5) paired rounds after a warm-up, in the real window
# under an X server of its own. Optimised build without sanitizers in build/bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
bench_build ipc_refusal_bench
start_xvfb
trap stop_xvfb EXIT
GSETTINGS_BACKEND=memory "$bench_build_dir/bin/ipc_refusal_bench" "${MEGABYTES:-200}" "${ROUNDS:-5}" 2>/dev/null
