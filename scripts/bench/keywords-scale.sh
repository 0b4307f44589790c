#!/usr/bin/env bash
# The keyword panel with 10,000 keywords: first rows, longest task, elements.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/keywords-scale.mjs
