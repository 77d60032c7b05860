#!/usr/bin/env bash
# Whole-process time and peak memory of arc_checker on the largest test of the
# data model: a valid drawing with 100 vertices and 4950 edges (every chord
# repeated as nested arcs, so no pair is crossing and all 12,248,775 pairs of
# the crossing pass are decided). Fails unless every run accepts the drawing
# (exit code 0, console "ok").
#
# usage: bench/arc_checker/run.sh [BUILD_DIR]
#   BUILD_DIR  holds arc_checker and bench/arc_drawing_generator (default: build);
#              nothing is built here: cmake --build BUILD_DIR --target arc_checker arc_drawing_generator
# Environment: REPEAT (runs, default 5), SEED (the drawing's seed, default 1).
#
# Peak memory comes from GNU time (/usr/bin/time; on Debian: apt-get install time);
# without it the script samples VmHWM in /proc/<pid>/status while the run lasts.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
repeat=${REPEAT:-5}
seed=${SEED:-1}
if ! build=$(cd "$build" 2> /dev/null && pwd); then
  echo "run.sh: no build folder ${1:-$root/build}" >&2
  exit 2
fi
checker=$build/arc_checker
generator=$build/bench/arc_drawing_generator
for program in "$checker" "$generator"; do
  if [ ! -x "$program" ]; then
    echo "run.sh: $program not found; build the targets arc_checker and arc_drawing_generator" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/arc_checker_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
expected=$("$generator" --vertices 100 --edges 4950 --seed "$seed" "$work")
if [ "$expected" != ok ]; then
  echo "run.sh: the generator did not write a valid drawing: $expected" >&2
  exit 1
fi

# One run in $work: prints "<wall seconds> <peak RSS KiB>", fails unless accepted.
run_once() {
  local start end status peak
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    status=0
    (cd "$work" && /usr/bin/time -f '%M' -o "$work/peak" "$checker" input.txt output.txt answer.txt > "$work/console") ||
      status=$?
    end=$(date +%s%N)
    peak=$(tail -n 1 "$work/peak")
  else
    (cd "$work" && exec "$checker" input.txt output.txt answer.txt > "$work/console") &
    local pid=$! hwm
    peak=0
    while hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2> /dev/null); [ -n "$hwm" ]; do
      peak=$hwm
      sleep 0.005
    done
    status=0
    wait "$pid" || status=$?
    end=$(date +%s%N)
  fi
  if [ "$status" -ne 0 ] || [ "$(head -c 2 "$work/console")" != ok ]; then
    echo "run.sh: arc_checker did not accept the drawing (exit code $status): $(cat "$work/console")" >&2
    return 1
  fi
  awk -v ns=$((end - start)) -v kib="$peak" 'BEGIN { printf "%.3f %s\n", ns / 1e9, kib }'
}

times=()
peak_max=0
for ((i = 0; i < repeat; i++)); do
  read -r t kib < <(run_once) || exit 1
  [ -n "${t:-}" ] || exit 1
  times+=("$t")
  if [ "$kib" -gt "$peak_max" ]; then peak_max=$kib; fi
done

sorted=$(printf '%s\n' "${times[@]}" | sort -g)
min=$(head -n 1 <<< "$sorted")
median=$(awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }' <<< "$sorted")
echo "arc_checker: 100 vertices, 4950 edges, 12248775 edge pairs (seed $seed), verdict ok in all $repeat runs"
echo "wall time: min $min s, median $median s"
echo "peak resident memory: $peak_max KiB"
