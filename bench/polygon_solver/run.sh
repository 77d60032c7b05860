#!/usr/bin/env bash
# Times build/polygon_solver on generated staircase polygons and reports
# the input throughput (MB/s from the median wall time, 1 MB = 10^6 bytes),
# the peak resident memory of the process (from one more run under GNU
# time, untimed), and `wc -l` on the same input in the same run with the
# ratio of the times (the machine may be shared: each program runs REPEAT
# times, interleaved, and the medians count). Fails when the solver uses
# 8 MiB or more, gives a wrong answer or writes to the
# console, or, for inputs of 100 MB and more (below, process start-up
# dominates the time), is slower than 200 MB/s.
#
# usage: bench/polygon_solver/run.sh [BUILD_DIR] [VERTICES...]
#   BUILD_DIR  holds polygon_solver and polygon_bench_generator (default: build)
#   VERTICES   polygon sizes, even numbers (default: 1000000 10000000)
# Environment: REPEAT (runs per size, the median counts; default 7),
#              MIN_MBPS (default 200), MAX_RSS_KIB (default 8192),
#              SPEED_FROM_MB (smallest input whose speed is judged; default 100),
#              BASELINE (another polygon_solver, e.g. an older build, timed in
#              the same runs, interleaved; its answer is checked too).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
shift || true
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then sizes=(1000000 10000000); fi
repeat=${REPEAT:-7}
min_mbps=${MIN_MBPS:-200}
max_rss_kib=${MAX_RSS_KIB:-8192}
speed_from_mb=${SPEED_FROM_MB:-100}
baseline=${BASELINE:-}
if [ -n "$baseline" ]; then
  if [ ! -x "$baseline" ]; then
    echo "run.sh: BASELINE $baseline is not a program" >&2
    exit 2
  fi
  baseline=$(cd "$(dirname "$baseline")" && pwd)/$(basename "$baseline")
fi

solver=$(cd "$build" && pwd)/polygon_solver
generator=$(cd "$build" && pwd)/polygon_bench_generator
for program in "$solver" "$generator"; do
  if [ ! -x "$program" ]; then
    echo "run.sh: $program not found; build the targets polygon_solver and polygon_bench_generator" >&2
    exit 2
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "run.sh: /usr/bin/time (GNU time) is needed for the peak memory" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/polygon_solver_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%12s %10s %9s %9s %9s %9s %14s' vertices "input MB" "median s" "MB/s" "wc -l s" "/ wc -l" "peak RSS KiB"
if [ -n "$baseline" ]; then printf ' %10s %10s' "baseline s" "/ baseline"; fi
printf '  %s\n' result
for vertices in "${sizes[@]}"; do
  "$generator" "$vertices" "$work/input.txt" "$work/expected.txt"
  bytes=$(stat -c %s "$work/input.txt")
  : > "$work/solver_ns"
  : > "$work/wc_ns"
  : > "$work/baseline_ns"
  verdict=ok
  # The peak memory from one run under GNU time, which is not timed: the
  # start-up of GNU time itself (some milliseconds) is no part of the
  # solver's time. That run also brings the input into the page cache.
  (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$solver" > "$work/stdout.txt" 2> "$work/stderr.txt") || {
    verdict="exit code $?"
  }
  peak_kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
  for ((run = 1; run <= repeat; run++)); do
    rm -f "$work/answer.txt"
    start=$(date +%s%N)
    (cd "$work" && exec "$solver" > "$work/stdout.txt" 2> "$work/stderr.txt") || {
      verdict="exit code $?"
    }
    stop=$(date +%s%N)
    echo $((stop - start)) >> "$work/solver_ns"
    if ! cmp -s "$work/answer.txt" "$work/expected.txt"; then verdict="wrong answer"; fi
    if [ -s "$work/stdout.txt" ] || [ -s "$work/stderr.txt" ]; then verdict="console output"; fi
    start=$(date +%s%N)
    wc -l "$work/input.txt" > /dev/null
    stop=$(date +%s%N)
    echo $((stop - start)) >> "$work/wc_ns"
    if [ -n "$baseline" ]; then
      rm -f "$work/answer.txt"
      start=$(date +%s%N)
      (cd "$work" && exec "$baseline" > /dev/null 2>&1) || verdict="baseline exit code $?"
      stop=$(date +%s%N)
      echo $((stop - start)) >> "$work/baseline_ns"
      if ! cmp -s "$work/answer.txt" "$work/expected.txt"; then verdict="baseline wrong answer"; fi
    fi
  done
  median_ns=$(median < "$work/solver_ns")
  wc_ns=$(median < "$work/wc_ns")
  # MB/s = bytes / 10^6 / (ns / 10^9) = bytes * 1000 / ns
  mbps=$(awk -v b="$bytes" -v ns="$median_ns" 'BEGIN { printf "%.1f", b * 1000 / ns }')
  if [ "$verdict" = ok ]; then
    if awk -v m="$mbps" -v min="$min_mbps" -v b="$bytes" -v from="$speed_from_mb" \
        'BEGIN { exit !(b >= from * 1e6 && m < min) }'; then
      verdict="too slow"
    fi
    if [ "$peak_kib" -ge "$max_rss_kib" ]; then verdict="too much memory"; fi
  fi
  [ "$verdict" = ok ] || status=1
  printf '%12s %10s %9s %9s %9s %9s %14s' "$vertices" \
    "$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" \
    "$(awk -v ns="$median_ns" 'BEGIN { printf "%.3f", ns / 1e9 }')" \
    "$mbps" "$(awk -v ns="$wc_ns" 'BEGIN { printf "%.3f", ns / 1e9 }')" \
    "$(awk -v a="$median_ns" -v b="$wc_ns" 'BEGIN { printf "%.1f", a / b }')" "$peak_kib"
  if [ -n "$baseline" ]; then
    baseline_ns=$(median < "$work/baseline_ns")
    printf ' %10s %10s' "$(awk -v ns="$baseline_ns" 'BEGIN { printf "%.3f", ns / 1e9 }')" \
      "$(awk -v a="$median_ns" -v b="$baseline_ns" 'BEGIN { printf "%.2f", a / b }')"
  fi
  printf '  %s\n' "$verdict"
  rm -f "$work/input.txt"
done
exit $status
