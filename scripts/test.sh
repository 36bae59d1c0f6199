#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once plain with the long runs, once with
# AddressSanitizer and UndefinedBehaviorSanitizer without them (--fast: the plain pass only, without
# the long runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The plain pass also has the long runs (the thousand-kill crash test, the million-event monkey,
# label "long"); --fast leaves them out.
"$root/scripts/build.sh" "$root/build" -DLM_LONG_TESTS=ON
long=()
if [ "${1:-}" = "--fast" ]; then long=(-LE long); fi
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" "${long[@]}"
# The figures the crash, fault, hostile-file, outside-data and monkey tests print, which ctest keeps in its log.
grep -hE '^(crash (file|library)|faults_play|damaged_stores|hostile_files|outside_data|window_manager|monkey: store [a-z]+, seed [0-9]+:)' \
  "$root/build/Testing/Temporary/LastTest.log" || true
# The browser build played in headless Chromium at a phone's size; its screens are compared with
# this build's headless screenshots.
LM_NATIVE_GAME="$root/build/lexi-maestro" "$root/scripts/test-web.sh" "$root/build-web"
if [ "${1:-}" != "--fast" ]; then
  "$root/scripts/build.sh" "$root/build-sanitize" -DLM_SANITIZE=ON -DLM_BUILD_BENCH=OFF -DLM_LONG_TESTS=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"
fi
