#!/usr/bin/env bash
# Builds the browser version into build-web/ (or the folder given): the page, the program, the
# data packs (web/assemble.py), the manifest, the icons and the service worker. Installs what it
# needs first. Serve the folder with scripts/serve-web.sh, or put it on any static host.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
"$root/scripts/install-web-deps.sh"
# Debian's emscripten finds its JavaScript helpers among Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Its cache is read-only and complete for what the game uses; nothing is fetched.
emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/cmake" -j"$(nproc)"
python3 "$root/web/assemble.py" "$out/cmake" "$root/web" "$root/tools/art/svg" "$out"
echo "built $out"
