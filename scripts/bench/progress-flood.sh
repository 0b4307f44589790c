#!/usr/bin/env bash
# 10,000 progress events a second for 10 s: the last message drawn after the flood ended.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/progress-flood.mjs
