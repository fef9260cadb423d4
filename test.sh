#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: once as
# built normally and once built with the address, leak and undefined-behaviour
# sanitizers, where any finding fails the run; then a short bounded fuzz run
# of every parser.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install-deps.sh "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

jobs="$(nproc)"

source scripts/pdf-printer.sh
start_pdf_printer
trap stop_pdf_printer EXIT

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOOMERUN_BUILD_TESTS=ON
cmake --build build --parallel
ctest --test-dir build --output-on-failure --timeout 120 --parallel "$jobs"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOOMERUN_BUILD_TESTS=ON \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build build-sanitize --parallel
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Instrumented programs start and run several times slower; time bounds stretch.
export BOOMERUN_TIMING_SLACK=4
# The package and the Wayland session are proven once, on the normal build:
# a package is never built from instrumented programs.
ctest --test-dir build-sanitize --output-on-failure --timeout 300 --parallel "$jobs" --label-exclude 'package|wayland'

# Four targets of about twelve seconds each: under a minute in all.
tests/fuzz/run.sh 12
