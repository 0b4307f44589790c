#!/usr/bin/env bash
# The shoot grid in headless Chromium (10,000 and 50,000 pictures unless BENCH_PICTURES says
# otherwise): opening, key presses, scrolling, redraws per pick, renders under live progress.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/shoot-grid.mjs
