#!/usr/bin/env bash
# Installs the browser tests' npm packages (tests/e2e/web, pinned by its package-lock.json) when
# they are missing or were installed from another package.json or lock file: npm ci, which takes
# the lock file as it stands. The digest of both files is kept beside the packages, as npm's own
# record in node_modules changes on a lock-only update without installing anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/tests/e2e/web"
want="$(cat package.json package-lock.json | sha256sum | cut -d' ' -f1)"
if [ ! -d node_modules/puppeteer-core ] || [ "$(cat node_modules/.lm-installed 2>/dev/null)" != "$want" ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  echo "$want" >node_modules/.lm-installed
fi
