#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once plain with the long runs, once with
# AddressSanitizer and UndefinedBehaviorSanitizer without them (--fast: the plain pass only, without
# the long runs), and the browser build in headless Chromium.
# The tests run one pass at a time; the browser and sanitizer builds run beside them at idle
# priority, so they take only the CPU the tests leave and no test waits on them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fast=0
[ "${1:-}" = "--fast" ] && fast=1
# part NAME: prints how long since the last part ended, and keeps it for CI's summary.
began="$EPOCHREALTIME"
part() {
  local now="$EPOCHREALTIME" took
  took="$(awk -v a="$began" -v b="$now" 'BEGIN { printf "%.1f", b - a }')"
  echo "== $1: $took s"
  [ -z "${LM_STEP_TIMES:-}" ] || printf '%-62s %8s\n' "$1" "$took" >>"$LM_STEP_TIMES"
  began="$now"
}
"$root/scripts/install-deps.sh" test
"$root/scripts/install-web-deps.sh"
part "packages installed"
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The builds beside: one chain, in a process group of its own so that a failure ends all of it (but
# in this session: the kernel shares the CPU between sessions first, which would lift the chain to
# an equal share with the tests).
# The browser build's log and mark go in its cmake folder: every other file in build-web/ is the page's.
web_mark="$root/build-web/cmake/lm-built" sanitize_mark="$root/build-sanitize/lm-built"
web_log="$root/build-web/cmake/lm-build.log" sanitize_log="$root/build-sanitize/lm-build.log"
mkdir -p "$root/build-web/cmake" "$root/build-sanitize"
beside() {
  local t0="$EPOCHREALTIME"
  "$root/scripts/web.sh" "$root/build-web" >"$web_log" 2>&1 || { echo "web build failed" >>"$web_log"; return 1; }
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", b - a }' >"$web_mark"
  [ "$fast" -eq 1 ] && return 0
  t0="$EPOCHREALTIME"
  "$root/scripts/build.sh" "$root/build-sanitize" -DLM_SANITIZE=ON -DLM_BUILD_BENCH=OFF -DLM_LONG_TESTS=OFF \
    >"$sanitize_log" 2>&1
  local status=$?
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", b - a }' >"$sanitize_mark"
  return "$status"
}
rm -f "$web_mark" "$sanitize_mark"
export -f beside
export root fast web_log sanitize_log web_mark sanitize_mark
set -m
chrt --idle 0 bash -c beside &
beside_pid=$!
set +m
trap 'kill -- -"$beside_pid" 2>/dev/null || true' EXIT
# Waits for the chain to have built the browser version (or to have ended).
web_built() {
  while [ ! -e "$web_mark" ] && kill -0 "$beside_pid" 2>/dev/null; do sleep 1; done
  echo "== the browser build (beside the native one):"
  cat "$web_log"
  [ -e "$web_mark" ] || return 1
  part "waiting for the browser build (it took $(cat "$web_mark") s beside)"
}

# The native build this pass tests is the one the Debian package is made from (scripts/package.sh
# build): Debian's build flags and layout, packaging/debian-build.cmake. The plain pass also has the
# long runs (the thousand-kill crash test, the million-event monkey, label "long"); --fast leaves
# them out.
"$root/scripts/build.sh" "$root/build" -C "$root/packaging/debian-build.cmake" -DLM_LONG_TESTS=ON
part "native build"
long=()
[ "$fast" -eq 1 ] && long=(-LE long)
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" "${long[@]}"
# The figures the crash, fault, hostile-file, outside-data and monkey tests print, which ctest keeps in its log.
grep -hE '^(crash (file|library)|faults_play|damaged_stores|hostile_files|outside_data|window_manager|monkey: store [a-z]+, seed [0-9]+:)' \
  "$root/build/Testing/Temporary/LastTest.log" || true
part "plain tests$([ "$fast" -eq 1 ] || echo ", with the long runs")"
# The browser build played in headless Chromium at a phone's size; its screens are compared with
# this build's headless screenshots.
web_built
LM_NATIVE_GAME="$root/build/lexi-maestro" "$root/scripts/test-web.sh" "$root/build-web"
part "browser tests"
status=0
wait "$beside_pid" || status=$?
trap - EXIT
[ "$fast" -eq 1 ] && exit "$status"
echo "== the sanitizer build (beside the tests):"
cat "$sanitize_log"
[ "$status" -eq 0 ] || { echo "test: the sanitizer build failed ($status)" >&2; exit "$status"; }
part "waiting for the sanitizer build (it took $(cat "$sanitize_mark") s beside)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" -LE '^tools$'
part "sanitizer tests"
