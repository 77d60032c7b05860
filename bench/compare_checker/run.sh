#!/usr/bin/env bash
# Throughput of compare_checker beside cmp on the same files, in one run.
#   bench/compare_checker/run.sh [build-folder] [megabytes]
# Prints MB/s (size of the contestant's file over wall time) and peak RSS.
set -euo pipefail
build=${1:-build}
megabytes=${2:-200}
checker=$build/compare_checker
generator=$build/bench/compare_make_pair
for f in "$checker" "$generator"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/input.txt"

# Wall seconds and peak RSS (KiB) of one command, from GNU time or getrusage.
measure() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$work/time"   # GNU time puts a note about a non-zero exit first
  else
    local start end
    start=$(date +%s.%N); "$@" > /dev/null 2>&1 || true; end=$(date +%s.%N)
    echo "$(echo "$end - $start" | bc) ?"
  fi
}

# Best of three runs, to keep the page cache and the machine's noise out.
best() {
  local best_t="" best_m="" t m
  for _ in 1 2 3; do
    read -r t m < <(measure "$@")
    if [ -z "$best_t" ] || awk "BEGIN{exit !($t < $best_t)}"; then best_t=$t; best_m=$m; fi
  done
  echo "$best_t $best_m"
}

printf '%-34s %10s %10s %12s %10s\n' "case" "checker" "cmp" "checker/cmp" "peak RSS"
for mode in same last layout; do
  "$generator" "$mode" "$megabytes" "$work/output.txt" "$work/answer.txt"
  size=$(stat -c %s "$work/output.txt")
  mb=$(awk "BEGIN{print $size / 1048576}")
  read -r ct cm < <(best "$checker" "$work/input.txt" "$work/output.txt" "$work/answer.txt")
  crate=$(awk "BEGIN{printf \"%.0f\", $mb / ($ct > 0 ? $ct : 0.001)}")
  if [ "$mode" = layout ]; then
    cmp_col="n/a"; ratio="n/a"   # cmp stops at the first layout difference
  else
    read -r pt _ < <(best cmp "$work/output.txt" "$work/answer.txt")
    prate=$(awk "BEGIN{printf \"%.0f\", $mb / ($pt > 0 ? $pt : 0.001)}")
    cmp_col="$prate MB/s"; ratio=$(awk "BEGIN{printf \"%.2f\", $crate / $prate}")
  fi
  printf '%-34s %10s %10s %12s %10s\n' "$mode (${megabytes} MB pair)" "$crate MB/s" "$cmp_col" "$ratio" "${cm} KiB"
done
# Memory must not grow with the size of the files.
"$generator" same 20 "$work/output.txt" "$work/answer.txt"
read -r _ small < <(best "$checker" "$work/input.txt" "$work/output.txt" "$work/answer.txt")
echo "peak RSS on a 20 MB pair: $small KiB (compare with the ${megabytes} MB rows)"
