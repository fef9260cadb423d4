#!/usr/bin/env bash
# Redraws the PNG icons from their SVG sources after an SVG has changed; the
# PNGs are committed, so building needs no SVG renderer. Needs rsvg-convert
# (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for program in Boomerun Boomprobe; do
    for size in 16 24 32 48 64 128 256; do
        mkdir -p "png/$size"
        rsvg-convert --width "$size" --height "$size" --output "png/$size/$program.png" "$program.svg"
    done
done
