# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev)
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev xvfb xauth poppler-utils)
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest)
FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-14-dev)
