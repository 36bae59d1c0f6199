#!/usr/bin/env bash
# Makes the Debian package from a build configured as Debian builds (packaging/debian-build.cmake:
# Debian's build flags, /usr, the game in /usr/games) and checks it: the desktop entry and the
# AppStream metainfo validated, lintian without errors or warnings and with nothing unhardened, the
# binary stripped.
#   scripts/package.sh [BUILD_DIR]      BUILD_DIR/lexi-maestro_<version>_<arch>.deb; without one, a build
#                                       of the game alone in build-package/ (CI gives the tested build)
#   scripts/package.sh [BUILD_DIR] --install-test   then `apt install ./…deb` it, run the installed game
#                                       (headless and in a window on an Xvfb), and remove it again
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-package"
install_test=0
for arg in "$@"; do
  case "$arg" in
    --install-test) install_test=1 ;;
    -*) echo "usage: scripts/package.sh [BUILD_DIR] [--install-test]" >&2; exit 2 ;;
    *) dir="$(realpath -m "$arg")" ;;
  esac
done
"$root/scripts/install-deps.sh" test
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ] && grep -qx 'LM_SANITIZE:BOOL=ON' "$cache"; then
  echo "package: $dir is a sanitizer build, not one to ship" >&2
  exit 1
fi
# A build configured with the preset already (scripts/test.sh's build/) is only brought up to date.
if ! { [ -f "$cache" ] && grep -qx 'LM_DEBIAN_BUILD:BOOL=ON' "$cache"; }; then
  fresh=()
  [ -f "$cache" ] || fresh=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLM_BUILD_TESTS=OFF -DLM_BUILD_BENCH=OFF -DLM_BUILD_TOOLS=OFF)
  cmake -S "$root" -B "$dir" -C "$root/packaging/debian-build.cmake" "${fresh[@]}" >/dev/null
fi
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
# lintian fails the package on errors and warnings. Its hardening tags (a binary without read-only
# relocations bound at start, or without fortified functions) are only information: looked for here.
lint="$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" 2>&1)" || {
  echo "$lint"; echo "package: lintian reports errors or warnings" >&2; exit 1; }
echo "$lint"
if grep -q ': hardening-' <<<"$lint"; then
  echo "package: built without Debian's hardening flags (packaging/debian-build.cmake)" >&2
  exit 1
fi
echo "package: lintian reports no errors, no warnings and no missing hardening"

[ "$install_test" -eq 1 ] || exit 0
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
