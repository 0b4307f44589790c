#!/usr/bin/env bash
# The shoot grid with 10,000 pictures: first paint, arrow step, redraws per pick, renders under
# live progress.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/shoot-grid.mjs
