#!/usr/bin/env bash
# `make run`: starts the demo backend on 127.0.0.1:8765, then the shell window in development
# mode against it; the backend stops when the window closes.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/bin/fotivela
port=8765 # the page inside the shell always calls the backend here
if [ ! -x "$bin" ]; then
    echo "run: $bin fehlt (make build baut es)" >&2
    exit 1
fi
if [ ! -f web/dist/index.html ]; then
    echo "run: web/dist fehlt (make web baut es)" >&2
    exit 1
fi
if curl -s -o /dev/null --max-time 1 "http://127.0.0.1:$port/api/health"; then
    echo "run: auf Port $port antwortet schon ein Backend; es wird nicht ersetzt" >&2
    exit 1
fi

mkdir -p build
node tools/demo-backend/server.js --port "$port" >build/demo-backend.log 2>&1 &
backend=$!
stop_backend() {
    kill "$backend" 2>/dev/null || true
    wait "$backend" 2>/dev/null || true
}
trap stop_backend EXIT
trap 'exit 130' INT TERM

for _ in $(seq 1 100); do
    if curl -s -o /dev/null --max-time 1 "http://127.0.0.1:$port/api/health"; then break; fi
    if ! kill -0 "$backend" 2>/dev/null; then
        echo "run: das Demo-Backend ist nicht gestartet:" >&2
        cat build/demo-backend.log >&2
        exit 1
    fi
    sleep 0.1
done
echo "run: Demo-Backend auf http://127.0.0.1:$port (Protokoll: build/demo-backend.log)"

FOTIVELA_DEV_BACKEND=1 "$bin"
