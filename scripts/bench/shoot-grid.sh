#!/usr/bin/env bash
# The shoot grid with 10,000 pictures: first paint, arrow step, redraws per pick, renders under
# live progress. Builds the web interface first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
[ -f web/dist/index.html ] || npm run build >/dev/null
node scripts/bench/shoot-grid.mjs
