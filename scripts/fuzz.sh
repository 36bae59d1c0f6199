#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them all at once for N seconds
# each: scripts/fuzz.sh [SECONDS] (default 120). Exits non-zero when any target finds a crash; the
# input that did it is kept under build-fuzz/crashes/<target>/. scripts/fuzz.sh --build only builds
# them (CI builds them beside the package step, then runs them on their own).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-120}"
build_only=0
[ "$seconds" = "--build" ] && build_only=1
dir="$root/build-fuzz"
# The game's libraries get the coverage and sanitizer instrumentation too, not only the targets.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  -DLM_FUZZ=ON -DLM_BUILD_TESTS=ON -DLM_BUILD_BENCH=OFF -DLM_BUILD_TOOLS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_targets
[ "$build_only" -eq 0 ] || exit 0

# target and the longest input worth trying: a shrunk level or font file, a short bulletin...
targets=(
  "save_file_fuzz 4096"
  "save_values_fuzz 512"
  "level_file_fuzz 4096"
  "font_fuzz 4096"
  "bulletin_fuzz 1024"
  "url_fuzz 512"
)

mkdir -p "$dir/logs"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for entry in "${targets[@]}"; do
  read -r name maxlen <<<"$entry"
  short="${name%_fuzz}"
  mkdir -p "$dir/corpus/$short" "$dir/crashes/$short"
  seeds=("$root/tests/robustness/fuzz/corpus/$short")
  # Inputs that once broke a target are replayed first: a bug that comes back fails at once.
  [ -d "$root/tests/robustness/fuzz/regressions/$short" ] && seeds+=("$root/tests/robustness/fuzz/regressions/$short")
  "$dir/tests/robustness/fuzz/$name" -max_total_time="$seconds" -max_len="$maxlen" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$short/" "$dir/corpus/$short" "${seeds[@]}" >"$dir/logs/$short.log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  read -r name _ <<<"${targets[$i]}"
  short="${name%_fuzz}"
  log="$dir/logs/$short.log"
  status=0
  wait "${pids[$i]}" || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n1 | awk '{print $2}')"
  [ -n "$runs" ] || runs="$(grep -o '^#[0-9]*' "$log" | tail -n1 | tr -d '#')"
  rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -n1 | awk '{print $2}')"
  if [ "$status" -eq 0 ]; then
    printf '%-12s %12s runs %8s/s  ok\n' "$short" "${runs:-?}" "${rate:-?}"
  else
    failed=1
    crash="$(grep -o "Test unit written to [^ ]*" "$log" | tail -n1 | sed 's/Test unit written to //')"
    printf '%-12s %12s runs %8s/s  FAILED (exit %s) input: %s  log: %s\n' "$short" "${runs:-?}" "${rate:-?}" \
      "$status" "${crash:-none}" "$log"
  fi
done
exit "$failed"
