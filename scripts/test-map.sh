#!/usr/bin/env bash
# Lists the modules of src/ (each .cpp, or a header without one) with the test file named
# after them, if any, under tests/ (unit, gl, audio, e2e: `<Module>Test.cpp`), then the
# modules without one and a summary line. Run from anywhere:
#   scripts/test-map.sh [--missing]   (--missing: only the modules without a test file)
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
only_missing=0
[[ "${1:-}" == "--missing" ]] && only_missing=1

mapfile -t modules < <(cd "$top/src" && find . \( -name '*.cpp' -o -name '*.h' \) \
    ! -name main.cpp | sed -E 's#^\./##; s#\.(cpp|h)$##' | sort -u)

with=0
without=()
for module in "${modules[@]}"; do
    name="$(basename "$module")"
    found="$(cd "$top" && find tests -path tests/fuzz -prune -o -name "${name}Test.cpp" -print |
        sort | paste -sd' ')"
    if [[ -n "$found" ]]; then
        with=$((with + 1))
        [[ "$only_missing" -eq 0 ]] && printf '%-32s %s\n' "src/$module" "$found"
    else
        without+=("src/$module")
    fi
done
if [[ "$only_missing" -eq 0 ]]; then
    echo
    echo "Without a test file of their own:"
fi
printf '  %s\n' "${without[@]}"
echo "${with} of ${#modules[@]} modules have a test file of their own; ${#without[@]} have none."
