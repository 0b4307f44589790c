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
# Test suites that run side by side may each ask for the build: one builds, the others wait.
exec 9>build/web.lock
flock 9
if [ -f "$stamp" ] && [ -d web/dist ] && [ -z "$(find web package.json package-lock.json -newer "$stamp" -not -path 'web/dist*' -not -path '*/node_modules*' -print -quit 2>/dev/null)" ]; then
    exit 0
fi
npm run --silent build
touch "$stamp"
