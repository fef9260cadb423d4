#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each from its sample inputs.
#   tests/fuzz/run.sh            a short bounded run (about 10 s a target), as CI does
#   tests/fuzz/run.sh 600        ten minutes a target, for a longer search
# Findings are written to build-fuzz/findings/ and fail the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
scripts/install-deps.sh "${FUZZ_PACKAGES[@]}"

seconds="${1:-10}"
build_dir=build-fuzz
cmake --preset fuzz
cmake --build --preset fuzz

mkdir -p "$build_dir/findings" "$build_dir/corpus"
for target in "$build_dir"/bin/fuzz_*; do
    name="$(basename "$target")"
    samples="tests/fuzz/corpus/${name#fuzz_}"
    # New inputs go to a scratch folder in the build tree; the committed samples stay as they are.
    work="$build_dir/corpus/$name"
    mkdir -p "$work"
    echo "== $name: ${seconds}s"
    "$target" "$work" "$samples" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -artifact_prefix="$build_dir/findings/$name-" -print_final_stats=1 2>&1 | tail -n 12
done
