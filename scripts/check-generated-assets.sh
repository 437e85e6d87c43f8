#!/usr/bin/env bash
# Runs the asset generator twice into empty folders and checks that both runs wrote the same
# bytes, and that these are the bytes committed under Assets/ and packaging/: every model,
# texture, sound and arena file, the meadow's included, comes out of tools/ unchanged.
#   scripts/check-generated-assets.sh GENERATOR [source root, default: next to this script]
set -euo pipefail

generator="$1"
root="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The two runs share nothing, so they run side by side.
for run in first second; do
    "$generator" "$work/$run" "$work/$run/icon.png" >/dev/null &
done
for run in first second; do
    wait -n || exit 1
done
diff -r "$work/first" "$work/second"

status=0
while IFS= read -r file; do
    committed="$root/Assets/$file"
    [[ "$file" == icon.png ]] && committed="$root/packaging/marble-meadow.png"
    if ! cmp -s "$work/first/$file" "$committed"; then
        echo "differs from the committed file: $committed"
        status=1
    fi
done < <(cd "$work/first" && find . -type f | sed 's|^\./||' | sort)
exit "$status"
