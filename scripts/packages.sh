# The Debian packages each command needs; sourced by run.sh, test.sh and bench/run.sh.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libfontconfig-dev libcups2-dev fonts-dejavu-core)
# The round trip on a virtual display: Xvfb, Qt's X11 plugin, clicks, and screenshots.
DISPLAY_PACKAGES=(xvfb xauth xdotool x11-apps netpbm qt6-qpa-plugins)
# Wayland sessions: Qt's Wayland platform plugin; the tests run a headless
# compositor of their own.
WAYLAND_PACKAGES=(qt6-wayland)
# The accessibility check: the AT-SPI bus and registry, and Python's
# GObject binding of the AT-SPI client library that walks the tree.
ACCESSIBILITY_PACKAGES=(at-spi2-core gir1.2-atspi-2.0 python3-gi)
RUN_PACKAGES=("${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}")
# Building the .deb and checking it: dpkg-shlibdeps, lintian, the desktop
# entry and metainfo validators.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev pkgconf "${DISPLAY_PACKAGES[@]}"
    poppler-utils cups printer-driver-cups-pdf "${WAYLAND_PACKAGES[@]}" weston dbus-daemon
    "${ACCESSIBILITY_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}")
# Redrawing the committed PNG icons from their SVG (packaging/icons/render.sh).
ICON_PACKAGES=(librsvg2-bin)
# The Windows leg: MinGW-w64, Wine, the host Qt tools and Debian's source tools
# that build Qt for Windows, the icon maker, the virtual display, clicks
# and screenshots of the end-to-end run, the setup program's maker, and the
# Authenticode signer with openssl for the throwaway certificate.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest qt6-base-dev dpkg-dev
    icoutils poppler-utils cups printer-driver-cups-pdf xvfb xauth xdotool x11-apps netpbm fonts-dejavu-core
    nsis osslsigncode openssl)
FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-14-dev)
# The benchmarks also build the recorder (with the tests' libraries), time with
# hyperfine and GNU time, draw on Xvfb through Qt's X11 plugin, pin a busy loop
# with taskset, and time start-up with the icon themes a desktop has.
BENCH_PACKAGES=("${TEST_PACKAGES[@]}" hyperfine time qt6-qpa-plugins util-linux adwaita-icon-theme hicolor-icon-theme)
