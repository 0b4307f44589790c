#!/usr/bin/env bash
# The shoot grid with 10,000 and 50,000 pictures in the real shell window: first paint and the
# ArrowRight step, with and without WebKit's compositing. Runs inside its own network namespace
# (the demo backend takes 127.0.0.1:8765) and its own X server.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/bench/lib/common.sh
# The shell with the test hooks, which runs the injected probe.
shell_host=${FOTIVELA_BENCH_HOST:-build/bench/bin/fotivela_test_host}
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
bench_build "$(basename "$shell_host")"
SHELL_BIN=$(realpath "$shell_host")
unshare -n bash -c 'ip link set lo up && xvfb-run -a -s "-screen 0 1920x1080x24" node scripts/bench/shell-grid.mjs "$1"' _ "$SHELL_BIN"
