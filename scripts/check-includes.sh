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

rank() {
    local i
    for i in "${!layers[@]}"; do
        if [[ "${layers[$i]}" == "$1" ]]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

status=0
for folder in "$root"/*/; do
    layer="$(basename "$folder")"
    own="$(rank "$layer")"
    if [[ "$own" -lt 0 ]]; then
        echo "unknown layer: src/$layer (add it to scripts/check-includes.sh)"
        status=1
        continue
    fi
    while IFS= read -r match; do
        file="${match%%:*}"
        rest="${match#*:}"
        line="${rest%%:*}"
        included="$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$rest")"
        target="$(rank "$included")"
        if [[ "$target" -gt "$own" ]]; then
            echo "${file#"$root"/}:$line: $layer includes $included, which lies above it"
            status=1
        fi
    done < <(grep -rnE '^#include "[a-z]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
if [[ "$status" -eq 0 ]]; then
    echo "includes point one way: ${layers[*]}"
fi
exit "$status"
