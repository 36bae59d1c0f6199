#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libfreetype-dev
  libgtest-dev
  fonts-dejavu-core tzdata
  librsvg2-bin sox python3
  xvfb
  libpng-dev imagemagick
  wamerican wamerican-small wordnet-base wordnet-sense-index scowl
  clang libclang-rt-14-dev
  nodejs
)
# The content pipeline fetches its word counts with npm: Debian's nodejs needs the npm package
# beside it, while other nodejs builds bring their own npm (and conflict with Debian's).
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
