#!/usr/bin/env bash
# Runs the end-to-end tests RUNS times in a row (20 unless given) in build/, two at once, while
# two busy processes hold both cores, and prints each run's result and time, then the count of
# runs that passed. A test that passes only on an idle machine fails here. Exits non-zero if
# any run failed; the failing runs' output is kept in build/e2e-under-load/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
logs=build/e2e-under-load
mkdir -p "$logs"
busy=()
trap 'for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
yes >/dev/null &
busy+=($!)
yes >/dev/null &
busy+=($!)
passed=0
start=$SECONDS
for run in $(seq "$runs"); do
  began=$SECONDS
  if ctest --test-dir build -R e2e --output-on-failure --timeout 300 --parallel 2 >"$logs/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    result=passed
    rm -f "$logs/run-$run.log"
  else
    result="FAILED ($logs/run-$run.log)"
  fi
  echo "run $run: $result, $((SECONDS - began)) s"
done
echo "$passed of $runs runs passed in $((SECONDS - start)) s, $(nproc) cores, two of them kept busy"
[ "$passed" -eq "$runs" ]
