#!/usr/bin/env bash
# The browser build's figures (bench/web/web_bench.mjs): builds it with scripts/web.sh, then plays it
# in Debian's Chromium, headless, at a phone's size. scripts/bench-web.sh [BUILD_DIR] [--rounds N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then out="$1"; shift; fi
out="$(realpath -m "$out")"  # the tests run from tests/e2e/web
"$root/scripts/web.sh" "$out" >/dev/null
cd "$root/tests/e2e/web"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
LM_WEB_BUILD="$out" node "$root/bench/web/web_bench.mjs" "$@"
