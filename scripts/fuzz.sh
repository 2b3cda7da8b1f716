#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS [HARNESS...]
# Builds the `fuzz` preset (clang, libFuzzer) and runs every harness (or the ones named)
# for SECONDS each, at most VELMORA_FUZZ_PARALLEL (default 3) at once. Each harness starts
# from its seeds (fuzz/corpus/<name>, the fixtures) and the corpus it grew in earlier runs
# (build/fuzz/fuzz/work/<name>/corpus). A crash is kept in build/fuzz/fuzz/work/<name>/crashes/
# and the harness goes on fuzzing for the rest of its time. Ends with one line per harness:
#   fuzz <name>: executions <n>, crashes <n>
# Move a fixed crash's input to fuzz/regressions/<name>/ so the replay keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [HARNESS...]" >&2
  exit 2
fi
seconds=$1
shift
parallel=${VELMORA_FUZZ_PARALLEL:-3}

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j3 >/dev/null

build=build/fuzz/fuzz
list=$build/fuzzers.txt
wanted=" $* "

# Runs one harness for the given time; writes "<executions> <crashes>" to its result file.
run_one() {
  local name=$1 exe=$2 seeds=$3 dict=$4
  local work=$build/work/$name
  mkdir -p "$work/corpus" "$work/crashes"
  local log=$work/fuzz.log
  : >"$log"
  local executions=0 left=$seconds
  local -a extra=()
  [ -n "$dict" ] && extra+=("-dict=$dict")
  local start=$SECONDS
  while [ "$left" -gt 0 ]; do
    local began=$SECONDS status=0
    "$exe" -max_total_time="$left" -print_final_stats=1 -timeout=30 -rss_limit_mb=2048 \
      -artifact_prefix="$work/crashes/" "${extra[@]}" "$work/corpus" "$seeds" >"$work/run.log" 2>&1 || status=$?
    local n
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/run.log" | tail -1 | grep -o '[0-9]*$' || true)
    executions=$((executions + ${n:-0}))
    { cat "$work/run.log"; echo "--- run ended with status $status"; } >>"$log"
    [ "$status" -eq 0 ] && break
    # A crash straight away (an input of the starting corpus) would come back at once.
    [ $((SECONDS - began)) -lt 2 ] && break
    left=$((seconds - (SECONDS - start)))
  done
  local crashes
  crashes=$(find "$work/crashes" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) -newer "$work/started" | wc -l)
  echo "$executions $crashes" >"$work/result"
}

names=()
while IFS='|' read -r name exe seeds dict; do
  [ -z "$name" ] && continue
  if [ $# -gt 0 ] && [[ $wanted != *" $name "* ]]; then continue; fi
  names+=("$name")
  mkdir -p "$build/work/$name"
  rm -f "$build/work/$name/result"
  touch "$build/work/$name/started"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_one "$name" "$exe" "$seeds" "$dict" &
done <"$list"
wait

failed=0
for name in "${names[@]}"; do
  read -r executions crashes <"$build/work/$name/result"
  echo "fuzz $name: executions $executions, crashes $crashes"
  [ "$crashes" -gt 0 ] && failed=1
done
[ ${#names[@]} -gt 0 ] || { echo "no harness matched: $*" >&2; exit 2; }
exit $failed
