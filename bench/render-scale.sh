#!/usr/bin/env bash
# Render scale and dynamic resolution against the shipped settings: the committed demo as a
# timedemo at 1280 x 720 with the shipped settings, with renderScale=0.5 and with
# dynamicResolution=1 targetFps=60, alternated so that a change in the machine's load falls on
# all three alike. Prints each run's timedemo line and the load average before it. Run under
# xvfb-run -a -s "-screen 0 1280x720x24 -noreset" from anywhere; the build folder is the
# first argument, the number of rounds the second. Each round ends with the machine's own
# spread: the same two-thread work every frame, with no game and no GL (bench/frame-jitter),
# the floor under the p99 and 1% low of any run on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-1}

configs=$(mktemp -d)
trap 'rm -rf "$configs"' EXIT
: >"$configs/shipped.cfg"
echo "renderScale=0.5" >"$configs/half.cfg"
printf 'dynamicResolution=1\ntargetFps=60\n' >"$configs/dynamic.cfg"

for ((round = 1; round <= rounds; ++round)); do
    for setup in shipped dynamic half; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        line=$("$build/marble-meadow" --config "$configs/$setup.cfg" \
            --timedemo demos/meadow.demo </dev/null | grep '^Timedemo:')
        printf '%-8s load %-5s %s\n' "$setup" "$load" "$line"
    done
    printf '%-8s load %-5s %s\n' machine "$(cut -d' ' -f1 /proc/loadavg)" \
        "$("$build/bench/frame-jitter" 10)"
done
