#!/usr/bin/env bash
# Rebuilds fonts/*.fnt and fonts/*.png from DejaVu Sans Bold; the same font file gives the same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-fontgen}"
cmake -S "$root/tools/fontgen/standalone" -B "$build" >/dev/null
cmake --build "$build" -j4 >/dev/null
"$build/lm-fontgen" "${FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}" "$root/fonts"
