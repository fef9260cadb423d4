# The Debian packages each command needs; sourced by run.sh, test.sh and bench/run.sh.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libfontconfig-dev fonts-dejavu-core)
# The round trip on a virtual display: Xvfb, clicks, and screenshots.
DISPLAY_PACKAGES=(xvfb xauth xdotool x11-apps netpbm)
RUN_PACKAGES=("${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}")
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev pkgconf "${DISPLAY_PACKAGES[@]}"
    poppler-utils cups printer-driver-cups-pdf)
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest)
FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-14-dev)
# The benchmarks also build the recorder (with the tests' libraries), time with
# hyperfine and GNU time, draw on Xvfb through Qt's X11 plugin, pin a busy loop
# with taskset.
BENCH_PACKAGES=("${TEST_PACKAGES[@]}" hyperfine time qt6-qpa-plugins util-linux)
