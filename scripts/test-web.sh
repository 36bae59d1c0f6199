#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and plays it in Debian's Chromium, headless, at a
# phone's size: scripts/test-web.sh [BUILD_DIR]. puppeteer-core comes from npm, pinned by
# tests/e2e/web/package-lock.json; it drives /usr/bin/chromium and never downloads a browser.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
out="$(realpath -m "$out")"  # the tests run from tests/e2e/web
"$root/scripts/web.sh" "$out"
"$root/scripts/web-test-modules.sh"
cd "$root/tests/e2e/web"
# The files run four at a time whatever the core count (node would run one at a time on two cores):
# they mostly wait on the page's clock and timers, each in a browser of its own, so on two cores
# four side by side take a third of the time one after another does.
LM_WEB_BUILD="$out" node --test --test-reporter=spec --test-concurrency="${LM_WEB_TEST_CONCURRENCY:-4}"
