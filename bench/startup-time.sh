#!/usr/bin/env bash
# Start-up time: process start to the first frame. With killsToWin=0 the first frame's
# update prints "YOU WON!!! TIME: " with the clock, which starts with the window system, just
# before that frame is rendered and swapped. The wall time from launch to that line and the
# peak resident memory are measured around it.
# Usage: bench/startup-time.sh [binary] [runs]   (needs a display; see the README)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/marble-meadow}")
runs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ln -s "$root/Assets" "$scratch/Assets"
printf 'killsToWin=0\n' >"$scratch/config.cfg"

for run in $(seq 1 "$runs"); do
    cd "$scratch"
    start=$(date +%s.%N)
    "$binary" </dev/null >out.txt 2>err.txt &
    game=$!
    until grep -q "YOU WON" out.txt 2>/dev/null; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended early"; cat err.txt; exit 1; }
        sleep 0.01
    done
    seen=$(date +%s.%N)
    rss=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
    kill "$game"; wait "$game" 2>/dev/null || true
    clock=$(sed -n 's/.*YOU WON!!! TIME: //p' out.txt)
    printf 'run %d: game clock at first frame %s s, launch to first frame %.3f s, peak RSS %s kB\n' \
        "$run" "$clock" "$(awk -v a="$start" -v b="$seen" 'BEGIN { print b - a }')" "$rss"
done
