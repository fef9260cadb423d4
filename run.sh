#!/usr/bin/env bash
# Installs what is missing, builds both programs in Release, and starts
# Boomprobe, with Boomerun beside it. Without a display it shows the system
# working instead: on a virtual display it performs the round trip as a user
# would and saves a screenshot of each window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install-deps.sh "${RUN_PACKAGES[@]}"

build_dir=build-release
cmake --preset release
cmake --build --preset release

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
    exec "$build_dir/bin/Boomprobe"
fi

screenshots="$PWD/screenshots/round-trip"
echo "No display: performing the round trip on a virtual display; screenshots go to $screenshots"
scripts/round-trip.sh "$build_dir/bin" "$screenshots"
