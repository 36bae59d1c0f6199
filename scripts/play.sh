#!/usr/bin/env bash
# Installs what building and playing need, makes a Release build in build-release/, and starts the
# game in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" play
dir="$root/build-release"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
  -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=OFF -DLM_BUILD_TOOLS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)"
exec "$dir/lexi-maestro" "$@"
