#!/usr/bin/env bash
# The Windows leg: installs what is missing, builds Qt for Windows once (kept
# in a cache, see scripts/build-windows-qt.sh), cross-builds both programs and
# every test that Windows can run with MinGW-w64, runs the tests under a
# headless Wine, proves the programs end to end under Wine on a virtual
# display, packs the zip and the setup program for Windows users (signed when
# a code-signing certificate is named), and proves the setup program and the
# signing under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
source scripts/lib.sh
scripts/install-deps.sh "${WINDOWS_PACKAGES[@]}"

BOOMERUN_WINDOWS_QT="$(scripts/build-windows-qt.sh | tail -n 1)"
export BOOMERUN_WINDOWS_QT

build_dir=build-windows
cmake --preset windows
cmake --build --preset windows

# A prefix of our own inside the build tree, no display, quiet logs.
export WINEPREFIX="$PWD/$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# The server and the background services start here, with their output on
# /dev/null, so that they do not keep ctest's output open; they end with us.
# A server of an earlier run that is still shutting down is waited for first.
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1

# Now and then Wine fails to start a program at all (the test ends within
# a few hundredths of a second, with no output of its own, while others start):
# such a test is run once more; one that fails twice fails the run.
ctest --preset windows --parallel "$(nproc)" --repeat until-pass:2

wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
trap - EXIT
scripts/windows-end-to-end.sh "$build_dir" "$build_dir/screenshots/end-to-end"

# The downloads, signed when a code-signing certificate is named (README, "On
# Windows"); then the setup program and the signing are proven under Wine.
(cd "$build_dir" && cpack -C Release >/dev/null)
if [ -n "${BOOMERUN_SIGN_CERT:-}" ]; then
    echo "Signed the programs and the setup program with the certificate in $BOOMERUN_SIGN_CERT"
else
    echo "Not signed: no code-signing certificate named in BOOMERUN_SIGN_CERT"
fi
scripts/windows-installer-check.sh "$build_dir"
version="$(sed -n 's/^project(Boomerun VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
echo "The downloads for Windows: $build_dir/Boomerun-$version-windows-x64.zip and $build_dir/Boomerun-$version-windows-x64-setup.exe"
