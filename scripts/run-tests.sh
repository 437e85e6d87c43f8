#!/usr/bin/env bash
# Builds the game and every test, then runs them: all tests under a virtual display, and the
# unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
asan_build=${2:-build-asan}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
cmake -S . -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMM_SANITIZE=ON
cmake --build "$asan_build"

status=0
echo "== All tests (virtual display) =="
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" </dev/null || status=1
echo "== Unit tests under ASan + UBSan =="
ctest --test-dir "$asan_build" --output-on-failure -j "$jobs" </dev/null || status=1
exit $status
