#!/usr/bin/env bash
# Replays the committed demo (demos/meadow.demo: a scripted minute with kills, the win and
# the celebration) in the current (virtual) display and saves screenshots under out/. Run by
# run-game.sh under xvfb-run.
set -uo pipefail
binary=$1
out=out
mkdir -p "$out"
rm -f "$out"/demo-*.png

"$binary" --replay demos/meadow.demo </dev/null >"$out/demo-stdout.txt" 2>"$out/demo-stderr.txt" &
game=$!

shot() { import -window root "$out/demo-$1.png"; echo "  saved $out/demo-$1.png"; }
alive() { kill -0 "$game" 2>/dev/null; }
# Seconds of replay, roughly: start-up takes a few seconds after the window appears.
at() { sleep "$1"; alive; }

for _ in $(seq 1 150); do
    xdotool search --name "Marble Meadow" >/dev/null 2>&1 && break
    alive || break
    sleep 0.2
done
sleep 4
# The replay keeps the recorded pace, so the screenshots show the same moments on every run:
# the first fights, more kills, the win at about 23 s and its celebration.
at 5 && shot 1-fight
at 10 && shot 2-kills
at 10 && shot 3-won
at 3 && shot 4-celebration
# The rest of the minute is more celebration; Escape ends the replay with its end line.
if alive; then
    # Held until the game ends: a slow frame can miss a short press.
    xdotool keydown Escape
fi

for _ in $(seq 1 50); do
    alive || break
    sleep 0.2
done
xdotool keyup Escape 2>/dev/null
if alive; then
    echo "The game did not end after Escape; stopping it."
    kill "$game"
fi
wait "$game"
status=$?
grep "Replay end" "$out/demo-stdout.txt"
echo "Game exited with status $status."
echo "Screenshots, standard output and standard error of the demo are in $(pwd)/$out/"
exit $status
