#!/usr/bin/env bash
# Installs what is missing, builds the programs in Release, and starts them.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"

build_dir=build-release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOOMERUN_BUILD_TESTS=OFF
cmake --build "$build_dir" --parallel

echo "Built the shared helpers in $build_dir; the programs are not written yet."
