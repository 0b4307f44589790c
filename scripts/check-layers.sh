#!/usr/bin/env bash
# Prints every include in shell/src and every import in web/src that points up the stack, and
# fails when there is one.
#
# The shell's folders, top to bottom. A folder may include its own files and those of any folder
# further down, never one further up. Folders on one line are siblings and include none of each
# other. Where a folder sits follows the libraries' link graph (the CMakeLists.txt files):
#   context/  the application context: built on status/, assets/ and framework/, used by app/
#             only, so it sits beside setup/ right under the spine;
#   assets/   the embedded web interface and its serving: it needs nothing of ours and is used
#             by app/ and context/, so it sits right above framework/;
#   provision/ runs its steps through runner/, so it sits above it;
#   text/     UTF-8 checks and repairs: it needs nothing of ours and the framework writes paths
#             for the page with it, so it sits at the bottom beside os/.
set -uo pipefail
cd "$(dirname "$0")/.."

shell_layers=(
    "app"
    "setup context"
    "provision"
    "runner"
    "status"
    "state"
    "process"
    "assets"
    "framework"
    "text os"
)

declare -A rank
for i in "${!shell_layers[@]}"; do
    for folder in ${shell_layers[$i]}; do rank[$folder]=$i; done
done

shell_found=0
while IFS= read -r file; do
    from=${file#shell/src/}
    from=${from%%/*}
    if [ -z "${rank[$from]+set}" ]; then
        echo "shell: $file is in shell/src/$from/, which has no place in the layer order"
        shell_found=$((shell_found + 1))
        continue
    fi
    while IFS= read -r line; do
        target=$(sed -E 's/^#include "([^"/]+)\/.*/\1/' <<<"$line")
        [ "$target" = "$line" ] && continue  # an include of no folder of ours
        [ -z "${rank[$target]+set}" ] && continue
        if [ "$target" != "$from" ] && [ "${rank[$target]}" -le "${rank[$from]}" ]; then
            echo "shell: $file includes ${line#\#include } ($from/ may not include $target/)"
            shell_found=$((shell_found + 1))
        fi
    done < <(grep -E '^#include "' "$file")
done < <(git ls-files 'shell/src/*.cpp' 'shell/src/*.hpp')

# The web interface: a page imports no other page and nothing of frame/ (the page context's
# type lives in ui/); api/ and ui/ import no page and nothing of frame/.
web_found=0
while IFS= read -r file; do
    dir=$(dirname "$file")
    rel=${file#web/src/}
    area=${rel%%/*}
    page=""
    [ "$area" = pages ] && page=$(cut -d/ -f2 <<<"$rel")
    while IFS= read -r imported; do
        case $imported in
            .*) ;;
            *) continue ;;  # a package
        esac
        target=$(realpath -m --relative-to=web/src "$dir/$imported")
        target_area=${target%%/*}
        bad=""
        case $area in
            pages)
                if [ "$target_area" = pages ] && [ "$(cut -d/ -f2 <<<"$target")" != "$page" ]; then
                    bad="a page imports no other page"
                elif [ "$target_area" = frame ]; then
                    bad="a page imports nothing of frame/"
                fi
                ;;
            api | ui)
                if [ "$target_area" = pages ] || [ "$target_area" = frame ]; then
                    bad="$area/ imports neither pages/ nor frame/"
                fi
                ;;
        esac
        if [ -n "$bad" ]; then
            echo "web: $file imports '$imported' ($bad)"
            web_found=$((web_found + 1))
        fi
    done < <(grep -ohE "(from|import)[[:space:]]*\(?[[:space:]]*['\"][^'\"]+['\"]" "$file" |
        sed -E "s/.*['\"]([^'\"]+)['\"]$/\1/")
done < <(git ls-files 'web/src/*.ts' 'web/src/*.tsx')

echo "check-layers: $shell_found upward include(s) in shell/src, $web_found upward import(s) in web/src"
if [ "$shell_found" -gt 0 ]; then exit 1; fi
if [ "$web_found" -gt 0 ]; then exit 1; fi
exit 0
