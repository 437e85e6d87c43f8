#!/usr/bin/env bash
# The rendering cost of each arena: every committed demo as a timedemo with the shipped
# settings (1280 x 720, two samples), the meadow's first and last, each arena's median frame
# set against the mean of the meadow's two medians from the same run. Run under
# xvfb-run -a -s "-screen 0 1280x720x24 -noreset" from anywhere; the build folder is the
# argument. A busy machine makes the figures say little: the load average is printed with
# them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

median_of() { sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$1"; }
timedemo() {
    "$build/marble-meadow" --timedemo "demos/$1.demo" </dev/null | grep '^Timedemo:'
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A lines
lines[meadow]=$(timedemo meadow)
for arena in terraces hedge-maze causeways night-court; do
    lines[$arena]=$(timedemo "$arena")
done
last=$(timedemo meadow)
meadow=$(awk -v a="$(median_of "${lines[meadow]}")" -v b="$(median_of "$last")" \
    'BEGIN { print (a + b) / 2 }')
echo "meadow: ${lines[meadow]}"
echo "meadow again: $last"
for arena in terraces hedge-maze causeways night-court; do
    awk -v name="$arena" -v line="${lines[$arena]}" -v m="$(median_of "${lines[$arena]}")" \
        -v base="$meadow" 'BEGIN { printf "%s: %s; median / meadow %.2f\n", name, line, m / base }'
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
