#!/usr/bin/env bash
# Runs every benchmark in scripts/bench/ and prints what each measured.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for b in scripts/bench/*.sh; do
    [ -e "$b" ] || continue
    echo "=== bench $(basename "$b" .sh)"
    bash "$b" || status=1
done
exit $status
