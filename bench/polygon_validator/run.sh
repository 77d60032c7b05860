#!/usr/bin/env bash
# Times build/polygon_validator, the whole process, on large valid polygons
# (a staircase, and a comb whose teeth all reach over the middle, the
# sweep's largest state) and reports the median wall time, the input
# throughput and the peak resident memory (one more run under GNU time,
# untimed). Fails when a test is not found valid or a run takes more than
# MAX_SECONDS.
#
# usage: bench/polygon_validator/run.sh [BUILD_DIR] [VERTICES...]
#   BUILD_DIR  holds polygon_validator and polygon_validator_bench_generator (default: build)
#   VERTICES   polygon sizes, multiples of 4 (default: 1000000 10000000)
# Environment: REPEAT (runs per test, the median counts; default 3),
#              MAX_SECONDS (default 5).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
shift || true
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then sizes=(1000000 10000000); fi
repeat=${REPEAT:-3}
max_seconds=${MAX_SECONDS:-5}

validator=$(cd "$build" && pwd)/polygon_validator
generator=$(cd "$build" && pwd)/polygon_validator_bench_generator
for program in "$validator" "$generator"; do
  if [ ! -x "$program" ]; then
    echo "run.sh: $program not found; build the targets polygon_validator and polygon_validator_bench_generator" >&2
    exit 2
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "run.sh: /usr/bin/time (GNU time) is needed for the peak memory" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/polygon_validator_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-10s %12s %10s %9s %9s %14s\n' shape vertices "input MB" "median s" "MB/s" "peak RSS MiB"
for n in "${sizes[@]}"; do
  for shape in staircase comb; do
    test_file=$work/$shape.in
    "$generator" "$shape" "$n" "$test_file"
    bytes=$(wc -c < "$test_file")
    times=()
    for _ in $(seq "$repeat"); do
      start=$(date +%s.%N)
      code=0
      "$validator" < "$test_file" 2> "$work/err" || code=$?
      end=$(date +%s.%N)
      if [ "$code" -ne 42 ]; then
        echo "FAIL: $shape of $n vertices: exit code $code: $(cat "$work/err")" >&2
        status=1
      fi
      times+=("$(echo "$end - $start" | bc -l)")
    done
    seconds=$(printf '%s\n' "${times[@]}" | median)
    code=0
    /usr/bin/time -f %M -o "$work/rss" "$validator" < "$test_file" 2> /dev/null || code=$?
    rss_kib=$(tail -1 "$work/rss")
    printf '%-10s %12d %10.1f %9.2f %9.0f %14.1f\n' "$shape" "$n" "$(echo "$bytes / 1000000" | bc -l)" "$seconds" \
      "$(echo "$bytes / 1000000 / $seconds" | bc -l)" "$(echo "$rss_kib / 1024" | bc -l)"
    if [ "$(echo "$seconds > $max_seconds" | bc -l)" = 1 ]; then
      echo "FAIL: $shape of $n vertices took ${seconds} s, more than $max_seconds s" >&2
      status=1
    fi
    rm -f "$test_file"
  done
done
exit $status
