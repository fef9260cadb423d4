#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (MinGW-w64) from Debian's own source
# package of the Qt the machine has, with the machine's Qt tools as host tools,
# into a cache outside any build tree; prints the installed prefix on its last
# line. A later run with the same Qt version and the same options finds the
# cache and builds nothing.
#
#   scripts/build-windows-qt.sh            (cache: $BOOMERUN_CACHE_DIR or ~/.cache/boomerun)
#
# The only download is the source package, from Debian's archive.
set -euo pipefail
project_dir="$(cd "$(dirname "$0")/.." && pwd)"
source "$project_dir/scripts/lib.sh"

# Only the modules the programs and their tests use; whatever needs a library
# that a Windows machine would not have, or that the programs never touch, is off.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_icu=OFF
    # Debian's source drops the tablet driver's sources.
    -DFEATURE_tabletevent=OFF
    # DirectWrite is reached through the Direct2D feature; only 1.1 can go.
    -DFEATURE_direct2d1_1=OFF
)

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
# The key is the options and the toolchain's text, not where this checkout lies,
# so every checkout on the machine shares one build.
options_key="$(printf '%s\n' "${qt_options[@]}" "$(sha256sum <"$project_dir/cmake/mingw-w64.cmake")" \
    | sha256sum | cut -c1-12)"
cache_dir="${BOOMERUN_CACHE_DIR:-$HOME/.cache/boomerun}"
prefix="$cache_dir/qt-windows/$qt_version-$options_key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work_dir="$cache_dir/qt-windows/work-$qt_version-$options_key"
rm -rf "$work_dir" "$prefix"
mkdir -p "$work_dir"

# The source entry lives in a file of its own, removed again however we leave.
sources_file=/etc/apt/sources.list.d/boomerun-qt-source.sources
remove_sources() {
    if [ -f "$sources_file" ]; then
        as_root rm -f "$sources_file"
        as_root apt-get update -qq || true
    fi
}
trap remove_sources EXIT
if [ ! -f "$work_dir/.fetched" ]; then
    as_root tee "$sources_file" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root apt-get update -qq
    (cd "$work_dir" && apt-get source -qq "qt6-base=$qt_version" >/dev/null)
    touch "$work_dir/.fetched"
fi
remove_sources
trap - EXIT

source_dir="$(find "$work_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"

# Two faults of Qt 6.4 in a build without OpenGL: the dynamic-GL code is still
# compiled in, and the Windows plugin then misses OpenGL's declarations.
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$source_dir/src/plugins/platforms/windows/qwindowswindow.cpp"

echo "Building Qt $qt_version for Windows into $prefix (about 25 minutes on two idle cores)" >&2
nice -n 10 cmake -S "$source_dir" -B "$work_dir/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$project_dir/cmake/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qt_options[@]}" >"$work_dir/configure.log" 2>&1 \
    || { tail -n 60 "$work_dir/configure.log" >&2; exit 1; }
nice -n 10 cmake --build "$work_dir/build" --parallel "$(nproc)" >"$work_dir/build.log" 2>&1 \
    || { grep -B2 -A12 -m3 'error' "$work_dir/build.log" >&2; tail -n 30 "$work_dir/build.log" >&2; exit 1; }
cmake --install "$work_dir/build" >"$work_dir/install.log" 2>&1
rm -rf "$work_dir"
touch "$prefix/.complete"
echo "$prefix"
