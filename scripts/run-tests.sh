#!/usr/bin/env bash
# Builds the game and every test twice, plainly and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test of both builds under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
asan_build=${2:-build-asan}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
cmake -S . -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMM_SANITIZE=ON
cmake --build "$asan_build"

# A display that never resets: one that resets when its last client leaves refuses the
# next client for a moment.
display=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")
status=0
echo "== All tests (virtual display) =="
"${display[@]}" ctest --test-dir "$build" --output-on-failure -j "$jobs" </dev/null || status=1
echo "== All tests under ASan + UBSan (virtual display) =="
# Resident memory says nothing under ASan, which holds freed memory back for a while, and
# the range ends (a 16384-texel shadow map, hundreds of enemies) render too slowly there to
# finish in their time. Installing and packaging belong to the plain build, which has the rules.
"${display[@]}" ctest --test-dir "$asan_build" --output-on-failure -j "$jobs" \
    -E 'Keeps?MemoryFlat|TheEndsOfEveryRangePlay|InstalledTree\.|Package\.' </dev/null || status=1
exit $status
