#!/usr/bin/env bash
# The browser build's figures (bench/web/web_bench.mjs): builds it with scripts/web.sh, then plays it
# in Debian's Chromium, headless, at a phone's size. scripts/bench-web.sh [BUILD_DIR] [--rounds N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then out="$1"; shift; fi
out="$(realpath -m "$out")"  # the tests run from tests/e2e/web
"$root/scripts/web.sh" "$out" >/dev/null
"$root/scripts/web-test-modules.sh"
cd "$root/tests/e2e/web"
LM_WEB_BUILD="$out" node "$root/bench/web/web_bench.mjs" "$@"
