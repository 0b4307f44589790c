#!/usr/bin/env bash
# The four long lists (persons, keywords, groups, pictures) scrolled end to end at 100 to 20,000
# items: elements drawn, renderer memory, longest task and time per scroll step.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/near-view.mjs
