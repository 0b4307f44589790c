#!/usr/bin/env bash
# Installs the Debian packages that are missing and the npm packages of the lock file.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(grep -hv "^\s*#" scripts/packages/*.txt | sed '/^\s*$/d')
# Installed packages and the names they provide (nodesource's nodejs provides npm, for example).
present=" $(dpkg-query -W -f='${Status}\t${Package} ${Provides}\n' 2>/dev/null |
    awk -F'\t' '$1 == "install ok installed" { print $2 }' | sed 's/([^)]*)//g; s/,/ /g' | tr -s ' \n' ' ') "
missing=()
for pkg in "${wanted[@]}"; do
    if [[ "$present" != *" $pkg "* ]]; then
        missing+=("$pkg")
    fi
done
if ((${#missing[@]})); then
    echo "deps: installing ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages: reinstall only when the lock file is newer than the installed tree.
if [ -f package-lock.json ]; then
    if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
        npm ci --no-audit --no-fund
    fi
fi
