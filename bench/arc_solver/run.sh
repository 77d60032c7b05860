#!/usr/bin/env bash
# Times build/arc_solver, the whole process, on the 100-vertex tests of
# arc_solver_bench_generator and reports the median wall time of REPEAT
# runs, the peak resident memory (one more run under GNU time, untimed) and
# whether the answer's first line is the expected one (and, for a YES, that
# build/arc_checker accepts the drawing). Fails on a wrong or rejected
# answer, console output, or a median above MAX_MS for the tests whose
# answer is NO or that have at most 3n - 6 edges. A first line gives the
# same figures for /bin/true: the cost of starting a process here.
#
# usage: bench/arc_solver/run.sh [BUILD_DIR]
# Environment: REPEAT (default 21), MAX_MS (default 20).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
repeat=${REPEAT:-21}
max_ms=${MAX_MS:-20}
for program in arc_solver arc_checker arc_solver_bench_generator; do
  if [ ! -x "$build/$program" ]; then
    echo "run.sh: $build/$program not found; build the targets arc_solver, arc_checker and arc_solver_bench_generator" >&2
    exit 2
  fi
done
if [ ! -x /usr/bin/time ]; then
  echo "run.sh: /usr/bin/time (GNU time) is needed for the peak memory" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/arc_solver_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/arc_solver_bench_generator" "$work"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

status=0
printf '%-14s %6s %7s %10s %10s %14s  %s\n' test edges answer "median ms" "max ms" "peak RSS KiB" result
# What starting a process costs here, timed the same way (/bin/true).
: > "$work/true_ns"
for ((run = 1; run <= repeat; run++)); do
  start=$(date +%s%N)
  (cd "$work" && exec /bin/true)
  stop=$(date +%s%N)
  echo $((stop - start)) >> "$work/true_ns"
done
printf '%-14s %6s %7s %10s %10s %14s  %s\n' "(/bin/true)" - - \
  "$(median < "$work/true_ns" | awk '{ printf "%.2f", $1 / 1e6 }')" \
  "$(sort -n "$work/true_ns" | tail -1 | awk '{ printf "%.2f", $1 / 1e6 }')" - -
for test in complete maximal fan_plus_one copies one_chord; do
  dir=$work/$test
  edges=$(head -1 "$dir/input.txt" | tr -d '\r' | awk '{ print $2 }')
  verdict=ok
  (cd "$dir" && /usr/bin/time -v -o "$dir/time.txt" "$build/arc_solver" > "$dir/stdout.txt" 2> "$dir/stderr.txt") ||
    verdict="exit code $?"
  peak_kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$dir/time.txt")
  : > "$dir/ns"
  for ((run = 1; run <= repeat; run++)); do
    start=$(date +%s%N)
    (cd "$dir" && exec "$build/arc_solver" > "$dir/stdout.txt" 2> "$dir/stderr.txt") || verdict="exit code $?"
    stop=$(date +%s%N)
    echo $((stop - start)) >> "$dir/ns"
    if [ -s "$dir/stdout.txt" ] || [ -s "$dir/stderr.txt" ]; then verdict="console output"; fi
  done
  answer=$(head -1 "$dir/answer.txt" | tr -d '\r')
  if [ "$answer" != "$(tr -d '\r' < "$dir/expected.txt")" ]; then verdict="wrong answer"; fi
  if [ "$verdict" = ok ] && [ "$answer" = YES ]; then
    (cd "$dir" && "$build/arc_checker" input.txt answer.txt answer.txt > /dev/null 2>&1) || verdict="drawing rejected"
  fi
  median_ns=$(median < "$dir/ns")
  max_ns=$(sort -n "$dir/ns" | tail -1)
  if [ "$verdict" = ok ] && { [ "$answer" = NO ] || [ "$edges" -le 294 ]; } &&
     awk -v ns="$median_ns" -v max="$max_ms" 'BEGIN { exit !(ns > max * 1e6) }'; then
    verdict="too slow"
  fi
  [ "$verdict" = ok ] || status=1
  printf '%-14s %6s %7s %10s %10s %14s  %s\n' "$test" "$edges" "$answer" \
    "$(awk -v ns="$median_ns" 'BEGIN { printf "%.2f", ns / 1e6 }')" \
    "$(awk -v ns="$max_ns" 'BEGIN { printf "%.2f", ns / 1e6 }')" "$peak_kib" "$verdict"
done
exit $status
