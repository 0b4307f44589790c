#!/usr/bin/env bash
# Prints every include in shell/src and every import in web/src that points up the stack, and
# fails when there is one. Reads every file of the working tree that git does not ignore, so a
# new file counts before it is added.
#
# The shell's folders, top to bottom. A folder may include its own files and those of any folder
# further down, never one further up. Folders on one line are siblings and include none of each
# other. An include names its folder from shell/src ("os/error_text.hpp"), never with "../".
# Where a folder sits follows the libraries' link graph (the CMakeLists.txt files):
#   context/  the application context: built on status/, assets/ and framework/, used by app/
#             only, so it sits beside setup/ right under the spine;
#   assets/   the embedded web interface and its serving: it needs nothing of ours and is used
#             by app/ and context/, so it sits right above framework/;
#   provision/ runs its steps through runner/, so it sits above it;
#   process/  repairs child output through text/, so it sits above it;
#   text/     UTF-8 checks and repairs: it needs nothing of ours and the framework writes paths
#             for the page with it, so it sits at the bottom beside os/.
#
# The web interface follows the table of scripts/web-layers.txt, which the ESLint rule reads too.
# The loops below start no program per line: on a loaded machine each one costs milliseconds.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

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

# The tracked and untracked files that git does not ignore and that exist (a tracked file may
# be deleted in the working tree), into the array "listed".
list_files() {
    listed=()
    local f
    while IFS= read -r f; do [ -f "$f" ] && listed+=("$f"); done < <(git ls-files -co --exclude-standard -- "$@" | sort -u)
}

shell_found=0
list_files 'shell/src/*.cpp' 'shell/src/*.hpp' 'shell/src/*.h' 'shell/src/*.cc'
for file in "${listed[@]}"; do
    from=${file#shell/src/}
    from=${from%%/*}
    if [ -z "${rank[$from]+set}" ]; then
        echo "shell: $file is in shell/src/$from/, which has no place in the layer order"
        shell_found=$((shell_found + 1))
    fi
done
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
while IFS= read -r hit; do
    file=${hit%%:*}
    [[ ${hit#*:} =~ $include_line ]] || continue
    included=${BASH_REMATCH[1]}
    from=${file#shell/src/}
    from=${from%%/*}
    [ -z "${rank[$from]+set}" ] && continue  # reported above
    if [[ $included =~ (^|/)\.\.(/|$) ]]; then
        echo "shell: $file includes \"$included\" (an include names its folder from shell/src, never with ../)"
        shell_found=$((shell_found + 1))
        continue
    fi
    target=${included%%/*}
    [ "$target" = "$included" ] && continue    # a file of its own folder or a system header
    [ -z "${rank[$target]+set}" ] && continue  # no folder of ours
    if [ "$target" != "$from" ] && [ "${rank[$target]}" -le "${rank[$from]}" ]; then
        echo "shell: $file includes \"$included\" ($from/ may not include $target/)"
        shell_found=$((shell_found + 1))
    fi
done < <(((${#listed[@]})) && grep -HE "$include_line" "${listed[@]}")

# The web interface: folder → " what it may import ".
declare -A may_import
while read -r folder allowed; do
    may_import[$folder]=" $allowed "
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' scripts/web-layers.txt)

# normalize <path>: the path without "." and "a/.." steps, into REPLY.
normalize() {
    local -a steps=() parts
    local step IFS=/
    read -ra parts <<<"$1"
    for step in "${parts[@]}"; do
        case $step in
            '' | .) ;;
            ..) if ((${#steps[@]})) && [ "${steps[-1]}" != .. ]; then unset 'steps[-1]'; else steps+=(..); fi ;;
            *) steps+=("$step") ;;
        esac
    done
    REPLY="${steps[*]}"
}

# place_of <path relative to web/src>: its folder ("." for a file at the top) into place, and
# for a page's file its page into page.
place_of() {
    page=""
    if [[ $1 == */* ]] || [ -d "web/src/$1" ]; then place=${1%%/*}; else place=.; fi
    if [ "$place" = pages ]; then
        page=${1#pages}
        page=${page#/}
        page=${page%%/*}
    fi
}

web_found=0
list_files 'web/src/*.ts' 'web/src/*.tsx' 'web/src/*.js' 'web/src/*.mjs'
for file in "${listed[@]}"; do
    place_of "${file#web/src/}"
    if [ -z "${may_import[$place]+set}" ] || { [ "$place" = pages ] && [ "$file" = "web/src/pages/$page" ]; }; then
        echo "web: $file is in a folder that has no place in scripts/web-layers.txt"
        web_found=$((web_found + 1))
    fi
done
import_of="(from|import)[[:space:]]*\(?[[:space:]]*['\"]([^'\"]+)['\"]"
while IFS= read -r hit; do
    file=${hit%%:*}
    [[ ${hit#*:} =~ $import_of ]] || continue
    imported=${BASH_REMATCH[2]}
    [[ $imported == .* ]] || continue  # a package
    rel=${file#web/src/}
    place_of "$rel"
    area=$place
    own_page=$page
    [ -z "${may_import[$area]+set}" ] && continue  # reported above
    dir=.
    [[ $rel == */* ]] && dir=${rel%/*}
    normalize "$dir/$imported"
    [[ $REPLY == .. || $REPLY == ../* ]] && continue  # not in web/src
    place_of "$REPLY"
    bad=""
    if [ "$place" = "$area" ]; then
        [ "$area" = pages ] && [ "$page" != "$own_page" ] && bad="a page imports no other page"
    elif [[ ${may_import[$area]} != *" $place "* ]]; then
        read -r allowed <<<"${may_import[$area]}"
        bad="$area/ may import only: ${allowed:-nothing of ours}"
        [ "$area" = . ] && bad="the top files may import only: $allowed"
    fi
    if [ -n "$bad" ]; then
        echo "web: $file imports '$imported' ($bad)"
        web_found=$((web_found + 1))
    fi
done < <(((${#listed[@]})) && grep -HoE "$import_of" "${listed[@]}")

echo "check-layers: $shell_found upward include(s) in shell/src, $web_found upward import(s) in web/src"
if [ "$shell_found" -gt 0 ]; then exit 1; fi
if [ "$web_found" -gt 0 ]; then exit 1; fi
exit 0
