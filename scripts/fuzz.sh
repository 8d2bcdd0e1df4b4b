#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address and undefined-behaviour
# sanitizers in build-fuzz/, and runs each on its corpus for SECONDS_EACH
# seconds (default 15), all at once. Fails on any crash, leak, hang, failed
# check or sanitizer report; prints every target's count of runs at the end.
#
#   scripts/fuzz.sh          # the short run of ./test
#   scripts/fuzz.sh 600      # ten minutes each
#
# FUZZ_TARGETS="fuzz_wav fuzz_maze" picks targets; FUZZ_JOBS caps how many run
# at once (default: the number of processors). docs/fuzzing.md has the rest.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS_EACH]" >&2
  exit 2
fi
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is missing (scripts/deps.sh --all)" >&2; exit 1; }
done

build="build-fuzz"
all_targets=(fuzz_maze fuzz_highscores fuzz_soundlib fuzz_wav fuzz_script fuzz_mazetext fuzz_recording fuzz_settings)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"
jobs=${FUZZ_JOBS:-$(nproc)}

echo "== fuzz: build ($build)"
generator=()
command -v ninja >/dev/null && [ ! -f "$build/CMakeCache.txt" ] && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOTTLE_FUZZ=ON -DTOTTLE_SANITIZE=ON \
  -DTOTTLE_TESTS=OFF -DTOTTLE_BENCH=OFF -DTOTTLE_WERROR=ON >/dev/null
# The whole project, so that a part that clang refuses shows here too.
cmake --build "$build" -j"$(nproc)"

# Each target runs on its own copy of its seeds, kept between runs (new inputs
# that libFuzzer finds stay there); crashes go to $build/fuzz-crashes/.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$build/fuzz-run
crashes=$build/fuzz-crashes
mkdir -p "$work" "$crashes"

extra_args() {
  case "$1" in
    fuzz_maze) echo "-max_len=8192" ;;
    fuzz_highscores) echo "-max_len=4096" ;;
    fuzz_soundlib) echo "-max_len=8192 -dict=fuzz/dict/soundlib.dict" ;;
    fuzz_wav) echo "-max_len=1024 -dict=fuzz/dict/wav.dict" ;;
    fuzz_script) echo "-max_len=1024 -dict=fuzz/dict/script.dict" ;;
    fuzz_mazetext) echo "-max_len=4096" ;;
    fuzz_recording) echo "-max_len=4096 -dict=fuzz/dict/recording.dict" ;;
    fuzz_settings) echo "-max_len=4096 -dict=fuzz/dict/settings.dict" ;;
  esac
}

run_one() {
  local t=$1 corpus=$work/corpus/$1 log=$work/$1.log
  local seeds=fuzz/corpus/${t#fuzz_}
  mkdir -p "$corpus" "$crashes/$t"
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  local rc=0
  # shellcheck disable=SC2046
  "$build/fuzz/$t" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$crashes/$t/" $(extra_args "$t") >"$log" 2>&1 || rc=$?
  echo "$rc" >"$work/$t.rc"
}

echo "== fuzz: ${targets[*]}, ${seconds} s each"
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/$t" ] || { echo "fuzz.sh: no target $t" >&2; exit 1; }
  rm -f "$work/$t.rc" "$work/$t.log"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
done
wait

failed=0
printf '%-16s %12s  %s\n' target runs result
for t in "${targets[@]}"; do
  log=$work/$t.log
  rc=$(cat "$work/$t.rc" 2>/dev/null || echo missing)
  runs=$(sed -n 's/^Done \([0-9]*\) runs in .*/\1/p' "$log" | tail -n 1)
  result=ok
  if [ "$rc" != 0 ]; then
    result="FAILED (exit $rc)"
  elif [ -z "$runs" ]; then
    result="FAILED (no final count)"
  elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|check failed:' "$log"; then
    result="FAILED (sanitizer report)"
  fi
  printf '%-16s %12s  %s\n' "$t" "${runs:--}" "$result"
  if [ "$result" != ok ]; then
    failed=1
    echo "---- $log (end)"
    tail -n 40 "$log"
    find "$crashes/$t" -type f -printf '  saved input: %p\n' 2>/dev/null
    echo "----"
  fi
done
exit "$failed"
