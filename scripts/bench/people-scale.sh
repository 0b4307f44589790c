#!/usr/bin/env bash
# The known persons at a club's size: the people page with 2,000 and 5,000 persons, and typing a
# name into a group's field with 2,000 and 10,000 known persons, the name list holding them all.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
node scripts/bench/people-scale.mjs
