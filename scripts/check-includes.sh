#!/usr/bin/env bash
# Checks that includes between the source folders point one way, from the top layer down:
#   errors < files < assets < particles < game < render < config < records < overlay < platform <
#   play < demo < audio < app
# A file may include its own folder and any folder below it, never one above. Prints every
# include that points up and exits 1 if there is one. Run from anywhere:
#   scripts/check-includes.sh [source root, default: src next to this script]
#   scripts/check-includes.sh --layers   prints the order, one folder a line
set -euo pipefail

layers=(errors files assets particles game render config records overlay platform play demo audio
    app)
if [[ "${1:-}" == "--layers" ]]; then
    printf '%s\n' "${layers[@]}"
    exit 0
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

# Each layer's place in the order, looked up without a process per include: the check reads
# every include of the tree in one pass.
declare -A rankOf=()
for i in "${!layers[@]}"; do
    rankOf["${layers[$i]}"]=$i
done

status=0
for folder in "$root"/*/; do
    layer="$(basename "$folder")"
    if [[ -z "${rankOf[$layer]+known}" ]]; then
        echo "unknown layer: src/$layer (add it to scripts/check-includes.sh)"
        status=1
    fi
done
include='^([^/:]+)/[^:]*:([0-9]+):#include "([a-z]+)/'
while IFS= read -r match; do
    [[ "$match" =~ $include ]] || continue
    layer="${BASH_REMATCH[1]}"
    line="${BASH_REMATCH[2]}"
    included="${BASH_REMATCH[3]}"
    [[ -n "${rankOf[$layer]+known}" ]] || continue
    if [[ "${rankOf[$included]:--1}" -gt "${rankOf[$layer]}" ]]; then
        echo "${match%%:*}:$line: $layer includes $included, which lies above it"
        status=1
    fi
done < <(cd "$root" && grep -rnE '^#include "[a-z]+/' . --include='*.h' --include='*.cpp' |
    sed 's|^\./||' | sort -t: -k1,1 -k2,2n || true)
if [[ "$status" -eq 0 ]]; then
    echo "includes point one way: ${layers[*]}"
fi
exit "$status"
