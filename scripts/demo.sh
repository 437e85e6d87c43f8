#!/usr/bin/env bash
# A short scripted game in the current (virtual) display: tumbles, turns, jumps and shots
# sent with xdotool, screenshots saved under out/. Run by run-game.sh under xvfb-run.
set -uo pipefail
binary=$1
out=out
mkdir -p "$out"
rm -f "$out"/demo-*.png

"$binary" </dev/null >"$out/demo-stdout.txt" 2>"$out/demo-stderr.txt" &
game=$!

# GLFW polls key state once a frame, so every press is held long enough to be seen.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
fire() { xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; }
turn() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.3; }
shot() { import -window root "$out/demo-$1.png"; echo "  saved $out/demo-$1.png"; }
alive() { kill -0 "$game" 2>/dev/null; }

for _ in $(seq 1 150); do
    xdotool search --name "Marble Meadow" >/dev/null 2>&1 && break
    alive || break
    sleep 0.2
done
sleep 4
if alive; then
    shot 1-start
    hold w 1.0
    turn 150 0
    hold w 0.8
    shot 2-tumbling
    fire; sleep 0.1; fire
    shot 3-shots
    hold space 0.3
    sleep 0.15
    shot 4-jump
    turn -300 40
    hold a 0.6
    fire; fire
    sleep 0.3
    shot 5-turned
    hold s 0.6
    hold d 0.6
    fire
    sleep 1.0
    shot 6-end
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
echo "Game exited with status $status."
echo "Screenshots, standard output and standard error of the demo are in $(pwd)/$out/"
exit $status
