#!/usr/bin/env bash
# The Windows leg: installs what is missing, cross-builds the window-free code
# and its tests with MinGW-w64, and runs them under a headless Wine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install-deps.sh "${WINDOWS_PACKAGES[@]}"

build_dir=build-windows
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOOMERUN_WITH_QT=OFF -DBOOMERUN_BUILD_TESTS=ON
cmake --build "$build_dir" --parallel

# A prefix of our own inside the build tree, no display, quiet logs.
export WINEPREFIX="$PWD/$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# The server and the background services start here, with their output on
# /dev/null, so that they do not keep ctest's output open; they end with us.
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1

# Now and then Wine fails to start a program at all (the test ends within
# a few hundredths of a second, with no output of its own, while others start):
# such a test is run once more; one that fails twice fails the run.
ctest --test-dir "$build_dir" --output-on-failure --timeout 120 --parallel "$(nproc)" --repeat until-pass:2
