#!/usr/bin/env bash
# Builds the two .debs from an existing build tree and proves them: lintian
# finds no error or warning in either, the desktop entries and metainfo
# validate, they install, the installed programs answer --help and --version
# and Boomerun restarts a program from /usr/bin, the full round trip through
# Boomprobe works from /usr/bin, a program built against the installed
# development package (through its CMake package and through pkg-config)
# restarts itself through /usr/bin/Boomerun on a display of this test's own,
# and removing the packages leaves none of their files.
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
dev_package=boomerun-dev

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIP: installing the package needs root or sudo without a password"
    exit 77
fi

for name in "$package" "$dev_package"; do
    case "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)" in
    "" | *" not-installed") ;;
    *)
        echo "FAIL: $name is on this machine already; this test installs and removes it itself" >&2
        exit 1
        ;;
    esac
done

# dpkg and the maintainer scripts it triggers run as the system would run
# them, not in the tests' environment (whose XDG folders hold no
# applications, which update-desktop-database refuses).
system_dpkg() {
    "${as_root[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin dpkg "$@"
}

source "$source_dir/scripts/lib.sh"
work="$(mktemp -d)"
installed=""
private_xvfb_pid=""
cleanup() {
    stop_process "$private_xvfb_pid"
    if [ -n "$installed" ]; then
        system_dpkg --purge "$dev_package" "$package" >/dev/null || echo "could not remove $package" >&2
        # Whatever the install left half done (a trigger that failed) is finished.
        system_dpkg --configure --pending >/dev/null || echo "dpkg --configure --pending failed" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "building the packages"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/${package}_*.deb)
dev_deb=$(ls "$work"/cpack/${dev_package}_*.deb)
for file in "$deb" "$dev_deb"; do
    echo "$(basename "$file"): $(stat -c %s "$file") bytes"
done

step "lintian"
lintian --info --display-info --fail-on error,warning "$deb" "$dev_deb" || fail "lintian reports errors or warnings"
echo "(no errors, no warnings)"

step "the development package"
version="$(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$dev_deb" Depends)" = "$package (= $version)" ] \
    || fail "$dev_package depends on \"$(dpkg-deb -f "$dev_deb" Depends)\", not on $package (= $version)"
dpkg-deb -x "$dev_deb" "$work/dev-contents"
for file in usr/include/boomerun_restart/restart.h usr/include/boomerun_restart/restart.hpp \
    usr/include/boomerun_restart/qt.hpp usr/share/man/man3/boomerun_restart.3.gz \
    usr/share/doc/$dev_package/copyright; do
    [ -f "$work/dev-contents/$file" ] || fail "$dev_package lacks /$file"
done
for pattern in libboomerun_restart.a pkgconfig/boomerun_restart.pc cmake/Boomerun/BoomerunConfig.cmake; do
    find "$work/dev-contents/usr/lib" -path "*/$pattern" | grep -q . || fail "$dev_package lacks $pattern"
done
# Only the public headers: the library's own are not installed.
[ "$(find "$work/dev-contents/usr/include" -type f | wc -l)" -eq 3 ] || fail "$dev_package holds more than the public headers"
echo "$dev_package $version depends on $package (= $version) and holds the public headers only"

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
for file in "$deb" "$dev_deb"; do
    dpkg-deb -c "$file" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }'
done >"$work/files"
installed=yes
system_dpkg -i "$deb" "$dev_deb" >/dev/null || fail "dpkg -i failed"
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

step "a program built against the development package restarts through /usr/bin/Boomerun"
# A C++14 program through the CMake package, and the same through pkg-config;
# each lies away from /usr/bin, with no Boomerun beside it or on PATH but
# /usr/bin's.
cmake -S "$source_dir/tests/restart/consumer" -B "$work/consumer" -G Ninja >"$work/consumer.log" 2>&1 \
    && cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "the CMake build failed"; }
mkdir "$work/from-cmake" "$work/from-pkg-config"
cp "$work/consumer/restartable_v1" "$work/from-cmake/restartable"
# Its words as a shell (or make) takes them: a quoted directory stays one word.
eval "pkg_config_flags=($(pkg-config --cflags --libs boomerun_restart))"
g++ -std=c++14 -pedantic-errors -DRESTARTABLE_VERSION=1 "$source_dir/tests/restart/consumer/Restartable.cpp" \
    -o "$work/from-pkg-config/restartable" "${pkg_config_flags[@]}" || fail "the pkg-config build failed"
mark_started_processes
start_private_xvfb "$work"
for program in "$work/from-cmake/restartable" "$work/from-pkg-config/restartable"; do
    log="$program.log"
    env -u QT_QPA_PLATFORM -u BOOMERUN_RELAUNCHER PATH=/usr/bin:/bin RESTARTABLE_LOG="$log" "$program" --restart \
        || fail "$program could not restart"
    for _ in $(seq 300); do
        [ "$(wc -l <"$log")" -ge 2 ] && break
        sleep 0.1
    done
    [ "$(sed -n 2p "$log")" = "version 1 [$program]" ] || { cat "$log"; fail "$program did not come back"; }
    echo "$program came back"
done
# Boomerun ends a moment after it started the program.
# (Filtered here, in the shell: a program run to filter would carry the mark.)
others_running() {
    local pid
    for pid in $(lib_marked_processes); do
        [ "$pid" = "$private_xvfb_pid" ] || return 0
    done
    return 1
}
for _ in $(seq 100); do
    others_running || break
    sleep 0.1
done
stop_process "$private_xvfb_pid"
private_xvfb_pid=""
stop_marked_processes || fail "a program this test started was left running"

step "removing"
system_dpkg --purge "$dev_package" "$package" >/dev/null || fail "dpkg --purge failed"
installed=""
left=0
while read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        echo "left behind: $file" >&2
        left=1
    fi
done <"$work/files"
for name in "$package" "$dev_package"; do
    [ ! -e "/usr/share/doc/$name" ] || { echo "left behind: /usr/share/doc/$name" >&2; left=1; }
done
[ "$left" -eq 0 ] || fail "files of the package are left after removal"
echo "removed; none of its files is left"
