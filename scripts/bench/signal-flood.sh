#!/usr/bin/env bash
# Every page under a flood of change signals: 1,000 a second for 10 s, with 60 and 2,000 persons.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/signal-flood.mjs
