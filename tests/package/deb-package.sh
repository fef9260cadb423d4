#!/usr/bin/env bash
# Builds the .deb from an existing build tree and proves it: lintian finds no
# error or warning, the desktop entries and metainfo it holds validate, it
# installs, the installed programs answer --help and --version and Boomerun
# restarts a program from /usr/bin, the full round trip through Boomprobe
# works from /usr/bin, and removing the package leaves none of its files.
#
#   tests/package/deb-package.sh BUILD_DIR RECORDER
#
# Installs on this machine, so it needs root (or sudo without a password);
# exits 77 (skipped) without either. The package is removed again however
# the test ends.
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
recorder="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
package=boomerun

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIP: installing the package needs root or sudo without a password"
    exit 77
fi

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "installed"; then
    echo "FAIL: $package is installed already; this test installs and removes it itself" >&2
    exit 1
fi

work="$(mktemp -d)"
installed=""
cleanup() {
    if [ -n "$installed" ]; then
        "${as_root[@]}" dpkg --purge "$package" >/dev/null || echo "could not remove $package" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "building the package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

step "lintian"
lintian --info --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
echo "(no errors, no warnings)"

step "desktop entries and metainfo in the package"
dpkg-deb -x "$deb" "$work/contents"
desktop-file-validate "$work"/contents/usr/share/applications/*.desktop || fail "a desktop entry is invalid"
appstreamcli validate --no-net "$work"/contents/usr/share/metainfo/*.metainfo.xml || fail "the metainfo is invalid"
for program in Boomerun Boomprobe; do
    id="example.boomerun.$program"
    for file in "usr/bin/$program" "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
        "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
        "usr/share/man/man1/$program.1.gz"; do
        [ -f "$work/contents/$file" ] || fail "the package lacks /$file"
    done
done

step "installing"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' >"$work/files"
installed=yes
"${as_root[@]}" dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
echo "installed size: $(dpkg-query -W -f='${Installed-Size}' "$package") KiB," \
    "$(wc -l <"$work/files") files"
# Documentation and manual pages may be left out by the machine's dpkg
# settings (path-exclude); everything else must be there.
while read -r file; do
    case "$file" in /usr/share/doc/* | /usr/share/man/*) continue ;; esac
    [ -e "$file" ] || fail "$file was not installed"
done <"$work/files"

step "options, without a display"
(
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    [ "$(/usr/bin/Boomerun --version)" = "Boomerun $(dpkg-query -W -f='${Version}' "$package")" ] \
        || fail "Boomerun --version does not give the package's version"
    /usr/bin/Boomerun --help | grep -q '^Usage: Boomerun PROGRAM' || fail "Boomerun --help gives no usage"
    /usr/bin/Boomprobe --version | grep -qx "Boomprobe $(dpkg-query -W -f='${Version}' "$package")" \
        || fail "Boomprobe --version does not give the package's version"
    /usr/bin/Boomprobe --help | grep -q -- '--version' || fail "Boomprobe --help lists no options"
)

step "/usr/bin/Boomerun restarts a program whose path holds a space"
mkdir -m 700 "$work/runtime" "$work/called back"
cp "$recorder" "$work/called back/recorder"
called="$work/called back/recorder"
status=0
env XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 /usr/bin/Boomerun "$called" "Restarting" 1 2 || status=$?
[ "$status" -eq 0 ] || fail "Boomerun ended with status $status"
# The started program is not waited for by Boomerun; its record shows it ran.
for _ in $(seq 100); do
    [ -s "$called.record" ] && grep -q '^end$' "$called.record" && break
    sleep 0.1
done
grep -qxF "arg $called" "$called.record" || fail "the program was not started"

step "the round trip from /usr/bin: Boomprobe, Boomerun, Boomprobe again"
"$source_dir/scripts/round-trip.sh" /usr/bin "$work/round-trip" || fail "the round trip failed"

step "removing"
"${as_root[@]}" dpkg --purge "$package" >/dev/null || fail "dpkg --purge failed"
installed=""
left=0
while read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        echo "left behind: $file" >&2
        left=1
    fi
done <"$work/files"
[ ! -e /usr/share/doc/$package ] || { echo "left behind: /usr/share/doc/$package" >&2; left=1; }
[ "$left" -eq 0 ] || fail "files of the package are left after removal"
echo "removed; none of its files is left"
