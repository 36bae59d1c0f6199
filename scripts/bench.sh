#!/usr/bin/env bash
# Builds with the benchmarks on and runs every benchmark program in bench/*/, printing their figures.
# Usage: scripts/bench.sh [BUILD_DIR]   (default build-bench; LM_BENCH_TIMEOUT seconds per program, 900)
# A program is an executable built from a bench/ folder; where a folder builds several, those whose
# name says "bench" are the benchmarks and the rest are their helpers (the start-up floor program).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
limit="${LM_BENCH_TIMEOUT:-900}"

# A folder already configured as this script would (benchmarks on, no sanitizer, RelWithDebInfo),
# such as scripts/test.sh's build/, is only brought up to date: CI measures the build it tested.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ] && grep -qx 'LM_BUILD_BENCH:BOOL=ON' "$cache" && grep -qx 'LM_SANITIZE:BOOL=OFF' "$cache" &&
  grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "$cache"; then
  echo "== building the benchmarks in $build (configured already)"
else
  echo "== building with benchmarks in $build"
  cmake -S "$root" -B "$build" -DLM_BUILD_BENCH=ON -DLM_BUILD_TESTS=OFF -DLM_SANITIZE=OFF >/dev/null || exit 1
fi
cmake --build "$build" -j"$(nproc)" >/dev/null || { echo "bench: build failed" >&2; exit 1; }

# The start-up benchmark opens a real window: a display, or an Xvfb the driver starts itself.
display_for_startup() {
  if [ -n "${DISPLAY:-}" ]; then echo "display $DISPLAY"; return 0; fi
  if command -v Xvfb >/dev/null 2>&1; then echo "Xvfb"; return 0; fi
  return 1
}

# timed NAME: how long since the last program ended, kept for CI's summary of the step.
began="$EPOCHREALTIME"
timed() {
  local now="$EPOCHREALTIME"
  [ -z "${LM_STEP_TIMES:-}" ] ||
    awk -v n="$1" -v a="$began" -v b="$now" 'BEGIN { printf "%-62s %8.1f\n", n, b - a }' >>"$LM_STEP_TIMES"
  began="$now"
}
timed "benchmarks built"

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
failed=()
ran=0
for list in "$root"/bench/*/CMakeLists.txt; do
  [ -e "$list" ] || continue
  name="$(basename "$(dirname "$list")")"
  out="$build/bench/$name"
  mapfile -t programs < <(find "$out" -maxdepth 1 -type f -executable 2>/dev/null | sort)
  benches=()
  for p in "${programs[@]}"; do
    case "$(basename "$p")" in *bench*) benches+=("$p") ;; esac
  done
  [ "${#benches[@]}" -gt 0 ] && programs=("${benches[@]}")
  if [ "${#programs[@]}" -eq 0 ] || [ -z "${programs[0]:-}" ]; then
    echo "== $name: no program built (skipped)"
    continue
  fi
  for program in "${programs[@]}"; do
    echo "== $name: $(basename "$program")"
    if [ "$name" = "startup" ]; then
      if ! how="$(display_for_startup)"; then
        echo "skipped: no DISPLAY and no Xvfb to open a window in (install the xvfb package to run it)"
        continue
      fi
      echo "(window on $how)"
      timeout "$limit" "$program"
    else
      # Everything else draws off screen, if at all.
      SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" timeout "$limit" "$program"
    fi
    status=$?
    timed "$(basename "$program")"
    ran=$((ran + 1))
    [ "$status" -eq 0 ] || { echo "bench: $(basename "$program") exited with $status"; failed+=("$(basename "$program")"); }
  done
done

# The browser build in headless Chromium (bench/web/), built apart by emscripten.
echo "== web: bench/web/web_bench.mjs"
if timeout "$limit" "$root/scripts/bench-web.sh"; then
  ran=$((ran + 1))
else
  echo "bench: web_bench exited with $?"
  failed+=("web_bench")
fi
timed "web_bench"

echo "== $ran benchmark programs run"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
