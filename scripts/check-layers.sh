#!/usr/bin/env bash
# Prints every include in shell/src and every import in web/src that points up the stack, and
# fails when there is one. Reads every file of the working tree that git does not ignore, so a
# new file counts before it is added. The shell's includes are read here; the web's imports are
# resolved by ESLint's layer rule, which this runs (scripts/check-web-layers.mjs).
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
# An include names its file in quotes or angle brackets; one through a macro is refused, as no
# text tells where it leads. A link in shell/src is refused too. The loops below start no program
# per line: on a loaded machine each one costs milliseconds.
#
# Usage: check-layers.sh [shell|web]: one side alone, by default both.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
part=${1:-both}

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

# The tracked and untracked files and links that git does not ignore and that exist (a tracked
# file may be deleted in the working tree), into the array "listed".
list_files() {
    listed=()
    local f
    while IFS= read -r f; do
        { [ -f "$f" ] || [ -L "$f" ]; } && listed+=("$f")
    done < <(git ls-files -co --exclude-standard -- "$@" | sort -u)
}

shell_found=0
shell_refuse() {  # shell_refuse <why>
    echo "shell: $1"
    shell_found=$((shell_found + 1))
}
# One awk over all files prints each include directive as "<file> TAB <the named file>", the
# name empty when the directive names no file in quotes or angle brackets (a macro, a line
# continuation, a comment where the name belongs). Lines are joined at a final backslash and
# comments within a line are blanks, as the preprocessor has them, and the digraph %: counts as #.
includes_of() {
    awk '
        FNR == 1 { joined = "" }
        {
            text = joined $0
            if (text ~ /\\$/) { joined = substr(text, 1, length(text) - 1); next }
            joined = ""
            gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, " ", text)
            if (text !~ /^[ \t]*(#|%:)[ \t]*(include_next|include|import)([^A-Za-z0-9_]|$)/) next
            sub(/^[ \t]*(#|%:)[ \t]*(include_next|include|import)/, "", text)
            sub(/[ \t]*(\/\/.*)?$/, "", text)
            sub(/^[ \t]*/, "", text)
            name = ""
            if (text ~ /^"[^"]+"$/ || text ~ /^<[^>]+>$/) name = substr(text, 2, length(text) - 2)
            printf "%s\t%s\n", FILENAME, name
        }' "$@"
}

check_shell() {
    # Every file, whatever its ending: the compiler includes any file it is told to.
    list_files 'shell/src/*'
    for file in "${listed[@]}"; do
        from=${file#shell/src/}
        from=${from%%/*}
        if [ -z "${rank[$from]+set}" ]; then
            shell_refuse "$file is in shell/src/$from/, which has no place in the layer order"
        elif [ -L "$file" ]; then
            shell_refuse "$file is a link (what is included through it has no layer of its own)"
        fi
    done
    local sources=() f
    for f in "${listed[@]}"; do [ -L "$f" ] || sources+=("$f"); done
    while IFS=$'\t' read -r file included; do
        from=${file#shell/src/}
        from=${from%%/*}
        [ -z "${rank[$from]+set}" ] && continue  # reported above
        if [ -z "$included" ]; then
            shell_refuse "$file includes a file that is not named in quotes or angle brackets (a macro, a continued line)"
            continue
        fi
        if [[ $included =~ (^|/)\.\.?(/|$) || $included == /* || $included =~ ^[A-Za-z]: ]]; then
            shell_refuse "$file includes \"$included\" (an include names its folder from shell/src, never with ./ or ../ or from the root)"
            continue
        fi
        target=${included%%/*}
        [ "$target" = "$included" ] && continue    # a file of its own folder or a system header
        [ -z "${rank[$target]+set}" ] && continue  # no folder of ours
        if [ "$target" != "$from" ] && [ "${rank[$target]}" -le "${rank[$from]}" ]; then
            shell_refuse "$file includes \"$included\" ($from/ may not include $target/)"
        fi
    done < <(((${#sources[@]})) && includes_of "${sources[@]}")
    echo "check-layers: $shell_found upward include(s) in shell/src"
}

# The web interface: ESLint's layer rule resolves what each file imports (scripts/eslint-layers.js,
# over the table scripts/web-layers.txt); every file of web/src is handed to it, and it reads
# those with a script ending.
web_found=0
check_web() {
    list_files 'web/src/*'
    # A linked folder is not read as such: what it leads to is judged where it is imported.
    local web_files=() f
    for f in "${listed[@]}"; do [ -f "$f" ] && web_files+=("$f"); done
    if ((${#web_files[@]})); then
        node scripts/check-web-layers.mjs "${web_files[@]}"
        web_found=$?
    fi
}

[ "$part" = web ] || check_shell
[ "$part" = shell ] || check_web
if [ "$shell_found" -gt 0 ]; then exit 1; fi
if [ "$web_found" -ne 0 ]; then exit 1; fi
exit 0
