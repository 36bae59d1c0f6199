#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need. Safe to run again.
set -euo pipefail
packages=(
  cmake python3
  emscripten          # the C++ compiler for the browser (offline: no port is ever downloaded)
  libstb-dev          # stb_image (PNG) and stb_truetype (alert text), header-only
  nlohmann-json3-dev
  fonts-dejavu-core   # the faces the alerts are drawn in, shipped with the data
  chromium            # the browser the tests and benchmarks drive, headless
  nodejs npm          # puppeteer-core drives it
  librsvg2-bin        # the home-screen icons
  python3-fonttools   # the alert faces cut down to the characters an alert can show
  lame                # the sounds as MP3, which every browser decodes
  zopfli              # zopflipng: the images and glyph atlases recompressed, pixel for pixel the same
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node.js from elsewhere (with its own npm) is as good as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=()
  for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || kept+=("$p"); done
  missing=("${kept[@]+"${kept[@]}"}")
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another install on the machine (a second build, the package test) may hold the lock: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock[@]}" update -q
$sudo apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
