#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays a short headless script with the installed
# binary from an unrelated folder: the data must come from the prefix, not from the source tree.
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
# The program's folder under the prefix as the build has it: bin, or games in the Debian package's build.
bindir="$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
game="$prefix/${bindir:-bin}/lexi-maestro"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
[ -x "$game" ] || fail "no ${bindir:-bin}/lexi-maestro under the prefix"
desktop="$prefix/share/applications/lexi-maestro.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=lexi-maestro' "$desktop" || fail "desktop entry does not start lexi-maestro"
grep -qx 'Icon=lexi-maestro' "$desktop" || fail "desktop entry names no lexi-maestro icon"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/lexi-maestro.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(file -b "$icon" | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] || fail "the ${size}px icon is $(file -b "$icon")"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/lexi-maestro.svg" ] || fail "no scalable icon"
[ -f "$prefix/share/metainfo/com.dapplewick.LexiMaestro.metainfo.xml" ] || fail "no AppStream metainfo"
file "$game" | grep -q ', stripped' || fail "the installed binary is not stripped"
for d in images sounds fonts levels licenses; do
  [ -d "$prefix/share/lexi-maestro/$d" ] || fail "no $d under share/lexi-maestro"
done
[ "$(ls "$prefix/share/lexi-maestro/levels" | grep -c '^level[0-9][0-9]\.tsv$')" = 25 ] || fail "not 25 level files"
for module in lexi-maestro-net.so lexi-maestro-audio.so; do
  found="$(find "$prefix" -path "*/lexi-maestro/$module")"
  [ -n "$found" ] || fail "no $module under the prefix"
  file "$found" | grep -q ', stripped' || fail "$module is not stripped"
done

# The installed level 1 gets its first two puzzles swapped, so that the answer shown tells which
# copy of the data the game read.
levels="$prefix/share/lexi-maestro/levels"
{ sed -n 2p "$levels/level01.tsv"; sed -n 1p "$levels/level01.tsv"; sed -n '3,$p' "$levels/level01.tsv"; } >"$scratch/level01.tsv"
mv "$scratch/level01.tsv" "$levels/level01.tsv"
expected="$(sed -n 1p "$levels/level01.tsv" | cut -f1)"

# Through the welcome and both help pages into a level, so that level files, fonts and images are all read from the prefix.
cat >"$scratch/play.jsonl" <<'JSONL'
{"cmd":"alert","button":1}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":500}
{"cmd":"tap","x":160,"y":240}
{"cmd":"wait","ms":500}
{"cmd":"tap","target":"play"}
{"cmd":"tap","target":"row:1"}
{"cmd":"wait","ms":300}
{"cmd":"screenshot","path":"shot.png"}
{"cmd":"state"}
JSONL
mkdir "$scratch/elsewhere" "$scratch/data"
cd "$scratch/elsewhere"
"$game" --headless --data-dir "$scratch/data" --script "$scratch/play.jsonl" >events.jsonl \
  || fail "the installed game exited with $?"
grep -q '"event":"scene","name":"gameplay"' events.jsonl || fail "the installed game did not reach a puzzle"
grep -q '"event":"error"' events.jsonl && fail "script errors: $(grep '"event":"error"' events.jsonl)"
grep '"event":"state"' events.jsonl | grep -q "\"answer\":\"$expected\"" \
  || fail "the first puzzle is not \"$expected\" from the installed level file"
[ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG screenshot"
# A window run's first sound loads the mixer module from the prefix.
printf '%s\n' '{"cmd":"tap","target":"play"}' '{"cmd":"wait","ms":300}' '{"cmd":"quit"}' >"$scratch/sound.jsonl"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=files "$game" --data-dir "$scratch/data" \
  --script "$scratch/sound.jsonl" >/dev/null 2>"$scratch/sound.err" || fail "the installed game's window run exited with $?"
grep -q "cannot load lexi-maestro" "$scratch/sound.err" && fail "$(grep "cannot load" "$scratch/sound.err")"
grep -q "file=$prefix/.*lexi-maestro-audio.so .*dynamically loaded" "$scratch/sound.err" \
  || fail "the first sound did not load the installed mixer module"
echo "install test: the installed game reached a puzzle from $PWD with the data under $prefix"
