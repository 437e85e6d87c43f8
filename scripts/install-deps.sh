#!/usr/bin/env bash
# Installs the Debian packages that are missing; does nothing when all are present.
# Usage: install-deps.sh run|test|package
set -euo pipefail

packages=(libglfw3-dev libglew-dev libassimp-dev libbullet-dev libstb-dev libglm-dev libimgui-dev
          libopenal-dev libvorbis-dev
          libfontconfig-dev fonts-dejavu-core
          pkg-config cmake ninja-build g++ xvfb xauth xdotool imagemagick libgl1-mesa-dri)
# Building the Debian package needs dpkg-shlibdeps (dpkg-dev) and file; the tests also build
# one, validate the desktop entry, the AppStream metainfo, the manual page and the package
# (appstream, man-db, lintian), open a second window (xmessage, in x11-utils) and measure
# the sound the game mixes into a file (sox). OpenAL plays the game's sound; libvorbis encodes
# the generated sounds (`make assets`).
if [[ "${1:-run}" == test || "${1:-run}" == package ]]; then
    packages+=(dpkg-dev file)
fi
if [[ "${1:-run}" == test ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils x11-utils sox
               appstream lintian man-db)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
