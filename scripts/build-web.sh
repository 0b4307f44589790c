#!/usr/bin/env bash
# Builds web/dist, the interface the shell embeds. Skipped while nothing under web/ changed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f package.json ]; then
    echo "web: no package.json yet; nothing to build"
    exit 0
fi
stamp=build/web.stamp
mkdir -p build
if [ -f "$stamp" ] && [ -d web/dist ] && [ -z "$(find web package.json package-lock.json -newer "$stamp" -not -path 'web/dist*' -not -path '*/node_modules*' -print -quit 2>/dev/null)" ]; then
    exit 0
fi
npm run --silent build
touch "$stamp"
