#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) on the cases of scripts/test/layer-cases.txt: in a
# fixture repository of its own, made of the table's "fixture" rows with a clean tree, each case
# adds its one file (to git's index, or untracked, or as a link) and the check must pass or refuse
# it, naming the file. The shell's cases run the shell's part alone; of the web's cases, whose
# imports ESLint's rule resolves (scripts/test/eslint-layer-cases.mjs runs them all), those of an
# untracked file run here too, for git's listing and the hand-over to ESLint. Prints "ok <case>"
# or "not ok <case>: …" per case; fails when one is not ok.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
. scripts/test/lib/cases.sh "layers"

# The check and ESLint's rule with the project's configuration; the packages are the project's.
mkdir -p "$repo/scripts"
cp scripts/check-layers.sh scripts/check-web-layers.mjs scripts/eslint-layers.js scripts/web-layers.txt "$repo/scripts/"
cp eslint.config.js package.json "$repo/"
ln -s "$PWD/node_modules" "$repo/node_modules"
echo node_modules >"$repo/.gitignore"

cases=()
while IFS= read -r entry; do
    [[ $entry =~ ^[[:space:]]*(#|$) ]] || cases+=("$entry")
done <scripts/test/layer-cases.txt

# put <git> <file> <text>: writes the file (a link when git is "link"), "\n" a line break.
put() {
    mkdir -p "$repo/$(dirname "$2")"
    if [ "$1" = link ]; then
        ln -s "$3" "$repo/$2"
    else
        printf '%s\n' "${3//\\n/$'\n'}" >"$repo/$2"
    fi
}
fields() {  # fields <entry>: into name, verdict, git, file, text
    IFS='|' read -r name verdict git file text <<<"$1"
    for field in name verdict git file; do read -r "${field?}" <<<"${!field}"; done
    text=${text# }
}

for entry in "${cases[@]}"; do
    fields "$entry"
    [ "$verdict" = fixture ] && put "$git" "$file" "$text"
done
git -C "$repo" init -q
git -C "$repo" add .

check() { out=$(bash "$repo/scripts/check-layers.sh" "$@" 2>&1); rc=$?; }

check
report "the clean fixture tree passes" "$([ "$rc" -eq 0 ] || echo "refused: $out")"
rm "$repo/web/src/frame/jobView.ts" "$repo/shell/src/app/run.hpp"
check
report "a tracked file deleted from the working tree is no error" \
    "$([ "$rc" -eq 0 ] && ! grep -q 'No such file' <<<"$out" || echo "$out")"
git -C "$repo" checkout -q -- web/src/frame/jobView.ts shell/src/app/run.hpp

for entry in "${cases[@]}"; do
    fields "$entry"
    case $verdict:$file:$git in
        fixture:*) continue ;;
        *:shell/src/*) part=shell ;;
        *:web/src/*:untracked) part= ;;
        *) continue ;;  # ESLint's: scripts/test/eslint-layer-cases.mjs
    esac
    put "$git" "$file" "$text"
    [ "$git" != untracked ] && git -C "$repo" add -- "$file"
    check $part
    case $verdict in
        refuse) report "$name" "$([ "$rc" -ne 0 ] && grep -qF "$file" <<<"$out" || echo "not refused: $out")" ;;
        pass) report "$name" "$([ "$rc" -eq 0 ] || echo "refused: $out")" ;;
        *) report "$name" "no verdict '$verdict'" ;;
    esac
    git -C "$repo" rm -q --cached --ignore-unmatch -- "$file"
    rm "$repo/$file"
done
exit "$failed"
