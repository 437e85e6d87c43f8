#!/usr/bin/env bash
# Fixed render scales and dynamic resolution side by side: the committed demo as a timedemo at
# 1280 x 720 at renderScale 0.25, 0.35, 0.42 and 0.5, and with dynamicResolution=1
# targetFps=60, alternated so that a change in the machine's load falls on all alike. Each
# round ends with the machine's own spread: the same two-thread work every frame, with no game
# and no GL (bench/frame-jitter), the floor under the p99 and 1% low of any run on this
# machine. Prints each run's timedemo line and the load average before it, then the runs as a
# table (median, p99, 1% low, mean scale). Run under
# xvfb-run -a -s "-screen 0 1280x720x24 -noreset" from anywhere; the build folder is the
# first argument, the number of rounds the second. SETUPS chooses the runs of a round, from
# the fixed scales, "dynamic" and "shipped" (the shipped settings, at the full scale).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-1}
setups=${SETUPS:-"0.25 0.35 0.42 0.5 dynamic"}

configs=$(mktemp -d)
trap 'rm -rf "$configs"' EXIT
lines="$configs/lines"
: >"$lines"
for setup in $setups; do
    case $setup in
        shipped) : >"$configs/$setup.cfg" ;;
        dynamic) printf 'dynamicResolution=1\ntargetFps=60\n' >"$configs/$setup.cfg" ;;
        *) echo "renderScale=$setup" >"$configs/$setup.cfg" ;;
    esac
done

for ((round = 1; round <= rounds; ++round)); do
    for setup in $setups; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        line=$("$build/marble-meadow" --config "$configs/$setup.cfg" \
            --timedemo demos/meadow.demo </dev/null | grep '^Timedemo:')
        printf '%-8s load %-5s %s\n' "$setup" "$load" "$line" | tee -a "$lines"
    done
    load=$(cut -d' ' -f1 /proc/loadavg)
    printf '%-8s load %-5s %s\n' machine "$load" "$("$build/bench/frame-jitter" 10)" |
        tee -a "$lines"
done

# The table, with each run's p99 against dynamic resolution's target frame time (16.67 ms).
echo
echo "| set-up | load | median | p99 | p99 / target | 1% low | mean scale |"
echo "|---|---|---|---|---|---|---|"
awk '
function after(word,   i) {
    for (i = 1; i < NF; ++i) if ($i == word) return $(i + 1)
    return ""
}
{
    setup = $1; load = $3
    median = after("median"); p99 = after("p99"); low = after("low")
    gsub(/,/, "", low)
    scale = after("scale")
    name = setup == "dynamic" ? "dynamic, 60 fps" : setup == "machine" ? "the machine (frame-jitter)" \
        : setup == "shipped" ? "shipped settings" : "scale " setup
    printf "| %s | %s | %s ms | %s ms | %.2f | %s fps | %s |\n", name, load, median, p99, \
        p99 / (1000 / 60), low, scale
}' "$lines"
