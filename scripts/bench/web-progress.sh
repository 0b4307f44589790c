#!/usr/bin/env bash
# Sidebar redraws under a flood of live progress events.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build-web.sh
node scripts/bench/web-progress.mjs
