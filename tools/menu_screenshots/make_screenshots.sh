#!/bin/sh
# Makes the menu screenshots in docs/screenshots at 320 x 480 and 320 x 570 content units.
# Usage: tools/menu_screenshots/make_screenshots.sh BUILD_DIR   (after building lexi-maestro and lm-seed-store)
set -eu
build=${1:?build folder}
root=$(cd "$(dirname "$0")/../.." && pwd)
game="$build/lexi-maestro"
seed="$build/tools/menu_screenshots/lm-seed-store"
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for screen in 640x960 1080x1920; do
  case $screen in 640x960) tag=320x480 ;; *) tag=320x570 ;; esac

  # A new player: the welcome, help's two pages, the menu, options, and the level menu.
  cat > "$work/new.jsonl" <<SCRIPT
{"cmd":"alert","button":1}
{"cmd":"wait","ms":100}
{"cmd":"screenshot","path":"$out/help-1-$tag.png"}
{"cmd":"tap","x":160,"y":240}
{"cmd":"screenshot","path":"$out/help-2-$tag.png"}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":2000}
{"cmd":"screenshot","path":"$out/mainmenu-$tag.png"}
{"cmd":"tap","target":"options"}
{"cmd":"screenshot","path":"$out/options-$tag.png"}
{"cmd":"tap","target":"back"}
{"cmd":"tap","target":"play"}
{"cmd":"wait","ms":600}
{"cmd":"screenshot","path":"$out/levelmenu-new-$tag.png"}
SCRIPT
  rm -rf "$work/new"
  "$game" --headless --clock 1700000000 --screen "$screen" --data-dir "$work/new" --script "$work/new.jsonl" > /dev/null

  # A player some way in: level 1 completed, level 2 under way, so level 3 open too.
  rm -rf "$work/progress"
  "$seed" none "$work/progress" numOpens=5 numWins=67 coins=1240 \
    level01PuzzlesCompleted=40 level01Score=3870 level01IsCompleted=true \
    level02PuzzlesCompleted=27 level02Score=2540
  cat > "$work/progress.jsonl" <<SCRIPT
{"cmd":"tap","target":"play"}
{"cmd":"wait","ms":600}
{"cmd":"screenshot","path":"$out/levelmenu-progress-$tag.png"}
SCRIPT
  "$game" --headless --clock 1700000000 --screen "$screen" --data-dir "$work/progress" --script "$work/progress.jsonl" > /dev/null
done
