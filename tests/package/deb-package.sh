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

case "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" in
"" | *" not-installed") ;;
*)
    echo "FAIL: $package is on this machine already; this test installs and removes it itself" >&2
    exit 1
    ;;
esac

# dpkg and the maintainer scripts it triggers run as the system would run
# them, not in the tests' environment (whose XDG folders hold no
# applications, which update-desktop-database refuses).
system_dpkg() {
    "${as_root[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin dpkg "$@"
}

work="$(mktemp -d)"
installed=""
cleanup() {
    if [ -n "$installed" ]; then
        system_dpkg --purge "$package" >/dev/null || echo "could not remove $package" >&2
        # Whatever the install left half done (a trigger that failed) is finished.
        system_dpkg --configure --pending >/dev/null || echo "dpkg --configure --pending failed" >&2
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
system_dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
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
system_dpkg --purge "$package" >/dev/null || fail "dpkg --purge failed"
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
