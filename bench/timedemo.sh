#!/usr/bin/env bash
# The rendering cost of real play: the committed demo as a timedemo with the shipped
# settings (1280 x 720, two samples), set against the empty-frame floor (the game's window
# only cleared and swapped) measured in the same run. Run under
# xvfb-run -a -s "-screen 0 1280x720x24 -noreset" from anywhere; the build folder is the
# argument.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

floor=$("$build/bench/gl_bench" --benchmark_filter=BM_EmptyFrame 2>/dev/null |
    grep -o 'median_ms=[0-9.]*' | cut -d= -f2)
timedemo=$("$build/marble-meadow" --timedemo demos/meadow.demo </dev/null | grep '^Timedemo:')
median=$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$timedemo")

echo "$timedemo"
echo "Empty frame: median $floor ms"
awk -v m="$median" -v f="$floor" 'BEGIN { printf "Median frame / empty frame: %.2f\n", m / f }'
