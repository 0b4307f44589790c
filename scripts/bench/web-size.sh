#!/usr/bin/env bash
# The first-load script and style of the web build, Brotli-compressed.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/web-size.mjs
