#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: once as
# built normally and once built with the address, leak and undefined-behaviour
# sanitizers, where any finding fails the run; then a short bounded fuzz run
# of every parser.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
source scripts/lib.sh
scripts/install-deps.sh "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

jobs="$(nproc)"

# Set first, so that a set-up that fails half-way is taken down too.
source scripts/pdf-printer.sh
trap stop_pdf_printer EXIT
start_pdf_printer

cmake --preset test
cmake --build --preset test
ctest --preset test --parallel "$jobs"

# The sanitizers' options and the stretched time bounds (instrumented programs
# start and run several times slower) are in the preset. The package and the
# Wayland session are proven once, on the normal build: a package is never
# built from instrumented programs.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize --parallel "$jobs"

# Four targets of about twelve seconds each: under a minute in all.
tests/fuzz/run.sh 12
