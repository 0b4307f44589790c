#!/usr/bin/env bash
# The shoot grid with 10,000 and 50,000 pictures in the real shell window: first paint and the
# ArrowRight step, with and without WebKit's compositing. Runs inside its own network namespace
# (the demo backend takes 127.0.0.1:8765) and its own X server.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The shell that runs the injected probe: the test host when it is built, else the program.
SHELL_BIN=${SHELL_BIN:-build/bin/fotivela_test_host}
[ -d node_modules ] || npm ci --no-audit --no-fund
bash scripts/build-web.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 4 --target fotivela >/dev/null
if cmake --build build --target help | grep -q fotivela_test_host; then cmake --build build -j 4 --target fotivela_test_host >/dev/null; fi
[ -x "$SHELL_BIN" ] || SHELL_BIN=build/bin/fotivela
SHELL_BIN=$(realpath "$SHELL_BIN")
unshare -n bash -c 'ip link set lo up && xvfb-run -a -s "-screen 0 1920x1080x24" node scripts/bench/shell-grid.mjs "$1"' _ "$SHELL_BIN"
