#!/usr/bin/env bash
# Makes the Debian package from a Release build in build-release/ and checks it: the desktop entry
# and the AppStream metainfo validated, lintian without errors, the binary stripped.
#   scripts/package.sh                  build-release/lexi-maestro_<version>_<arch>.deb
#   scripts/package.sh --install-test   then `apt install ./…deb` it, run the installed game (headless
#                                       and in a window on an Xvfb), and remove it again (CI does this)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-release"
"$root/scripts/install-deps.sh" test
# A game's program goes in /usr/games, as Debian has it; the data stays in /usr/share/lexi-maestro.
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_BINDIR=games \
  -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=OFF -DLM_BUILD_TOOLS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" >/dev/null
rm -f "$dir"/lexi-maestro_*.deb
(cd "$dir" && cpack --config CPackConfig.cmake >/dev/null)
deb="$(ls "$dir"/lexi-maestro_*.deb)"
echo "package: $deb ($(du -h "$deb" | cut -f1))"

desktop-file-validate "$root/packaging/lexi-maestro.desktop"
appstreamcli validate --no-net "$root/packaging/com.dapplewick.LexiMaestro.metainfo.xml"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
if ! file "$scratch/root/usr/games/lexi-maestro" | grep -q ', stripped'; then
  echo "package: the binary is not stripped" >&2
  exit 1
fi
# lintian exits non-zero on errors only (warnings are printed).
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package: lintian reports no errors"

[ "${1:-}" = "--install-test" ] || exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q "$deb" >/dev/null
cleanup() { $sudo apt-get -o DPkg::Lock::Timeout=600 remove -y -q lexi-maestro >/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
# Debian puts /usr/games on every user's PATH (not root's), which is where the desktop entry finds it.
[ "$(PATH=/usr/bin:/bin:/usr/games command -v lexi-maestro)" = /usr/games/lexi-maestro ] ||
  { echo "package: lexi-maestro is not in /usr/games" >&2; exit 1; }
export PATH="$PATH:/usr/games"
cd "$scratch"
# The first launch greets with an alert and the two help pages; then into the level menu.
printf '%s\n' '{"cmd":"alert","button":1}' '{"cmd":"tap","x":160,"y":240}' '{"cmd":"tap","x":160,"y":240}' \
  '{"cmd":"tap","target":"play"}' '{"cmd":"state"}' |
  SDL_AUDIODRIVER=dummy lexi-maestro --headless --data-dir "$scratch/data" --script - >headless.jsonl
grep -q '"event":"scene","name":"levelmenu"' headless.jsonl || { echo "package: the installed game did not play" >&2; exit 1; }
# A real window on a virtual display: the installed game starts, shows the main menu and ends with its script.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$scratch/display")"
printf '%s\n' '{"cmd":"wait","ms":300}' '{"cmd":"state"}' |
  DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 60 lexi-maestro --data-dir "$scratch/data" --script - >window.jsonl
grep '"event":"state"' window.jsonl | grep -q '"scene":"mainmenu"' || { echo "package: the installed game showed no window" >&2; exit 1; }
echo "package: installed with apt, played headless and in a window, removed"
