#!/usr/bin/env bash
# The figures of docs/layout.md, counted from the tree: each folder of src/ in the include
# order (scripts/check-includes.sh) with its files and lines, then the folders outside src/
# that the page lists. Lines are `wc -l` of the .h and .cpp files under the folder. The
# "Holds" column is prose: it is kept from the page as it stands, so a new folder shows up
# with a note asking for its description.
#   scripts/layout-figures.sh           prints the tables as the page should have them
#   scripts/layout-figures.sh --update  writes them into docs/layout.md
#   scripts/layout-figures.sh --check   exits 1, saying what differs, when the page is stale
# The backticks in the patterns are Markdown's, not commands.
# shellcheck disable=SC2016
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
doc="$top/docs/layout.md"
begin='<!-- figures: written by scripts/layout-figures.sh --update -->'
end='<!-- end of figures -->'
undescribed='(describe it in docs/layout.md)'

# The page's block of figures, markers included.
block() {
    awk -v begin="$begin" -v end="$end" '
        $0 == begin { inside = 1 }
        inside { print }
        $0 == end { inside = 0 }' "$doc"
}

declare -A holds=()
while IFS='|' read -r _ folder text _; do
    folder="$(sed -E 's/^ *`(.*)` *$/\1/' <<<"$folder")"
    text="$(sed -E 's/^ +//; s/ +$//' <<<"$text")"
    holds["$folder"]="$text"
done < <(block | grep -E '^\| `[^`]+` \|' || true)

# Files and lines of the .h and .cpp files under a folder, as "files lines".
count() {
    local files lines
    files="$(find "$top/$1" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l)"
    lines="$(find "$top/$1" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -r cat | wc -l)"
    echo "$files $lines"
}

row() {
    echo "| \`$1\` | ${holds[$1]:-$undescribed} | $2 | $3 |"
}

# The folders of src/ in the include order, then any the order does not know yet.
srcFolders() {
    local known layer
    known="$("$top/scripts/check-includes.sh" --layers)"
    for layer in $known; do
        [[ -d "$top/src/$layer" ]] && echo "src/$layer"
    done
    for layer in "$top"/src/*/; do
        layer="$(basename "$layer")"
        grep -qx "$layer" <<<"$known" || echo "src/$layer"
    done
}

# The folders outside src/ that the page lists, in its order.
outsideFolders() {
    block | grep -oE '^\| `[^`]+` \|' | sed -E 's/^\| `(.*)` \|$/\1/' | grep -v '^src' || true
}

table() {
    local title="$1" total="$2" folder files lines allFiles=0 allLines=0
    shift 2
    echo "| $title | Holds | Files | Lines |"
    echo "|---|---|---|---|"
    for folder in "$@"; do
        read -r files lines < <(count "$folder")
        row "$folder" "$files" "$lines"
        allFiles=$((allFiles + files))
        allLines=$((allLines + lines))
    done
    echo "| $total | | $allFiles | $allLines |"
}

figures() {
    local inside outside
    mapfile -t inside < <(srcFolders)
    mapfile -t outside < <(outsideFolders)
    echo "$begin"
    table Folder "all of \`src/\`" "${inside[@]}"
    echo
    table "Outside \`src/\`" "all of these" "${outside[@]}"
    echo "$end"
}

# The page with its block of figures replaced by `new`.
pageWith() {
    awk -v begin="$begin" -v end="$end" -v new="$1" '
        $0 == begin { print new; skipping = 1; next }
        $0 == end { skipping = 0; next }
        !skipping { print }' "$doc"
}

case "${1:-}" in
    "")
        figures
        ;;
    --update)
        fresh="$(figures)"
        pageWith "$fresh" >"$doc.new"
        mv "$doc.new" "$doc"
        ;;
    --check)
        if [[ -z "$(block)" ]]; then
            echo "docs/layout.md has no block of figures (\"$begin\" ... \"$end\")"
            exit 1
        fi
        fresh="$(figures)"
        status=0
        if ! diff -u --label "docs/layout.md" --label "the tree" <(block) <(echo "$fresh"); then
            echo "docs/layout.md's figures are not the tree's: run scripts/layout-figures.sh --update"
            status=1
        fi
        if grep -qF "$undescribed" <<<"$fresh"; then
            echo "a folder has no description: write what it holds in docs/layout.md's table"
            status=1
        fi
        [[ "$status" -eq 0 ]] && echo "docs/layout.md's figures are the tree's"
        exit "$status"
        ;;
    *)
        echo "usage: scripts/layout-figures.sh [--update | --check]" >&2
        exit 2
        ;;
esac
