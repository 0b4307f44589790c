#!/usr/bin/env bash
# "Wer ist das?" with 5,000 unnamed groups: first cards, longest tasks while opening and
# scrolling, elements drawn; cards in chunks against every card at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/who-is-this.mjs
