#!/usr/bin/env bash
# Runs the game from the repository root, where config.cfg and Assets/ live. Without a
# display it replays the committed demo in a virtual one and saves screenshots under out/.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/marble-meadow}

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$binary"
fi

echo "No display: replaying the committed demo in a virtual display."
exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" scripts/demo.sh "$binary"
