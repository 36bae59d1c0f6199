#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=OFF
exec "$root/build/lexi-maestro" "$@"
