#!/usr/bin/env bash
# Serves the browser build (scripts/web.sh) on this machine only: scripts/serve-web.sh [PORT] [DIR].
# Prints the address; Ctrl-C stops it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8080}"
dir="${2:-$root/build-web}"
if [ ! -f "$dir/index.html" ]; then
  echo "no browser build in $dir: run scripts/web.sh first" >&2
  exit 1
fi
echo "Lexi Maestro: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
