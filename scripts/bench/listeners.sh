#!/usr/bin/env bash
# 10,000 unlistens of the page's event listeners against the 10,000 listens that made them;
# prints both medians and their ratio. Optimised build without sanitizers in build/bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
bench_build listeners_bench
"$bench_build_dir/bin/listeners_bench" 10000
