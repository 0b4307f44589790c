#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) on the cases of scripts/test/layer-cases.txt: in a
# fixture repository of its own with a clean tree, each case adds its one file (to git's index,
# or untracked) and the check must pass or refuse it, naming the file. Prints "ok <case>" or
# "not ok <case>: …" per case; fails when one is not ok.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
failed=0
report() {  # report <case> <"" or what went wrong>
    if [ -z "$2" ]; then echo "ok layers: $1"; else echo "not ok layers: $1: $2"; failed=1; fi
}

mkdir -p "$repo/scripts"
cp scripts/check-layers.sh scripts/web-layers.txt "$repo/scripts/"
fixture() {  # fixture <file> <content>
    mkdir -p "$repo/$(dirname "$1")"
    printf '%s\n' "$2" >"$repo/$1"
}
fixture shell/src/os/error_text.hpp '#pragma once'
fixture shell/src/framework/window.hpp '#include "os/error_text.hpp"'
fixture shell/src/app/run.cpp $'#include "framework/window.hpp"\n#include "run.hpp"'
fixture shell/src/app/run.hpp '#include <string>'
fixture web/src/main.tsx $'import \'./styles.css\';\nimport { WebApp } from \'./frame/WebApp\';'
fixture web/src/framework/core.ts 'export const invoke = () => undefined;'
fixture web/src/api/request.ts "import { invoke } from '../framework/core'; export const apiClient = invoke;"
fixture web/src/api/index.ts "export * from './request';"
fixture web/src/ui/index.ts "import { apiClient } from '../api'; export const Modal = apiClient;"
fixture web/src/start/StartScreen.tsx "import { Modal } from '../ui'; export const StartScreen = Modal;"
fixture web/src/pages/shoot/ShootPage.tsx "import { Modal } from '../../ui'; export const ShootPage = Modal;"
fixture web/src/pages/home/HomePage.tsx "import { apiClient } from '../../api'; export const HomePage = apiClient;"
fixture web/src/frame/jobView.ts 'export const jobView = 1;'
fixture web/src/frame/WebApp.tsx $'import { StartScreen } from \'../start/StartScreen\';\nconst page = () => import(\'../pages/shoot/ShootPage\');'
git -C "$repo" init -q
git -C "$repo" add .

check() { out=$(bash "$repo/scripts/check-layers.sh" 2>&1); rc=$?; }

check
report "the clean fixture tree passes" "$([ "$rc" -eq 0 ] || echo "refused: $out")"
rm "$repo/web/src/frame/jobView.ts"
check
report "a tracked file deleted from the working tree is no error" \
    "$([ "$rc" -eq 0 ] && ! grep -q 'No such file' <<<"$out" || echo "$out")"
git -C "$repo" checkout -q -- web/src/frame/jobView.ts

while IFS= read -r entry; do
    [[ $entry =~ ^[[:space:]]*(#|$) ]] && continue
    IFS='|' read -r name verdict git file line <<<"$entry"
    for field in name verdict git file; do read -r "${field?}" <<<"${!field}"; done
    line=${line# }
    fixture "$file" "$line"
    [ "$git" = tracked ] && git -C "$repo" add -- "$file"
    check
    case $verdict in
        refuse) report "$name" "$([ "$rc" -ne 0 ] && grep -qF "$file" <<<"$out" || echo "not refused: $out")" ;;
        pass) report "$name" "$([ "$rc" -eq 0 ] || echo "refused: $out")" ;;
        *) report "$name" "no verdict '$verdict'" ;;
    esac
    git -C "$repo" rm -q --cached --ignore-unmatch -- "$file"
    rm "$repo/$file"
done <scripts/test/layer-cases.txt
exit "$failed"
