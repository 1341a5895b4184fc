#!/usr/bin/env bash
# A long seeded soak of the game under AddressSanitizer and UndefinedBehaviorSanitizer (not part of CI):
# the game scene is played again and again on one data folder, with taps, and every few runs the game
# is killed with SIGKILL part-way. Each launch must find its saves whole (nothing damaged, restored or
# lost: the level never goes down) and no sanitizer may report anything.
#   scripts/soak.sh [SECONDS=3600] [SEED=1] [BUILD_DIR=build-asan]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
duration="${1:-3600}"
seed="${2:-1}"
build="${3:-$root/build-asan}"
sim="$build/tools/balloon-sky-sim"
if [ ! -x "$sim" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBALLOON_SKY_SANITIZE=ON >/dev/null
  cmake --build "$build" --target balloon-sky-sim || exit 1
fi
export ASAN_OPTIONS="detect_leaks=1:exitcode=90"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=91"
data="$(mktemp -d /tmp/balloon-sky-soak-XXXXXX)"
logs="$(mktemp -d /tmp/balloon-sky-soak-logs-XXXXXX)"
RANDOM=$seed
end=$(( $(date +%s) + duration ))
runs=0 killed=0 frames=0 sanitizer=0 damaged=0 lost=0 errors=0 failed=0 level=0
declare -A codes=()
while [ "$(date +%s)" -lt "$end" ]; do
  runs=$((runs + 1))
  run_seed=$((seed * 100000 + runs))
  seconds=$((60 + RANDOM % 240))
  out="$logs/run-$runs.txt"
  kill_after=""
  [ $((RANDOM % 4)) -eq 0 ] && kill_after="$(( RANDOM % 3 )).$(( RANDOM % 1000 + 1 ))"
  if [ -n "$kill_after" ]; then
    timeout -s KILL "$kill_after" "$sim" --scene 1 --seconds "$seconds" --seed "$run_seed" \
      --tap-balloons 4 --data-dir "$data" >"$out" 2>&1
  else
    "$sim" --scene 1 --seconds "$seconds" --seed "$run_seed" --tap-balloons 4 --data-dir "$data" >"$out" 2>&1
  fi
  code=$?
  codes[$code]=$(( ${codes[$code]:-0} + 1 ))
  [ "$code" -eq 137 ] && killed=$((killed + 1))
  if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$out"; then
    sanitizer=$((sanitizer + 1)); cp "$out" "$logs/sanitizer-$runs.txt"
  fi
  if grep -qE "is damaged|restored from its backup|cannot be read" "$out"; then
    damaged=$((damaged + 1)); cp "$out" "$logs/damaged-$runs.txt"
  fi
  summary="$(tail -n 1 "$out")"
  if [[ "$summary" == \{* ]]; then
    # The first of each key: the summary's own, before the save slots' fields of the same names.
    first() { grep -oE "\"$1\":[0-9]+" <<<"$summary" | head -n 1 | cut -d: -f2; }
    f=$(first frames); frames=$((frames + f))
    e=$(first error); errors=$((errors + e))
    l=$(first level)
    if [ -n "$l" ]; then
      [ "$l" -lt "$level" ] && { lost=$((lost + 1)); cp "$out" "$logs/lost-$runs.txt"; }
      level=$l
    fi
  elif [ "$code" -ne 137 ]; then
    failed=$((failed + 1)); cp "$out" "$logs/failed-$runs.txt"
  fi
  rm -f "$out"
done
exit_codes=""
for c in "${!codes[@]}"; do exit_codes+="$c:${codes[$c]} "; done
echo "soak: ${duration}s seed $seed: runs $runs (killed $killed), frames $frames, exit codes { $exit_codes}," \
  "error lines $errors, sanitizer reports $sanitizer, damaged or restored saves $damaged, lost saves $lost," \
  "runs that failed to start $failed, final level $level; logs of any fault in $logs"
rm -rf "$data"
[ "$sanitizer" -eq 0 ] && [ "$damaged" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$failed" -eq 0 ]
