#!/usr/bin/env bash
# Whole-process timings of compare_checker beside cmp and `wc -l`, in one run
# on the same files, for pairs of several shapes (see make_pair.cpp):
#   dense   short numbers separated by single blanks
#   words   long words separated by single blanks
#   blanks  short numbers between long blank runs
#   mixed   words of 1 to 12 characters between blank runs of every kind
# each as an identical pair, a pair that differs in the last byte and a pair
# with the same characters in another blank layout (for dense and words: the
# answer one token per line with CR LF, the output on one line).
#
#   bench/compare_checker/run.sh [build-folder] [megabytes] [shape...]
#
# Every program runs REPEAT times (default 5), the three interleaved, and the
# median wall time counts: the machine may be shared. cmp runs on the
# identical pair of the shape in every row (on a pair that differs it stops
# at once), wc -l on the row's output file. Ratios are of times (lower is
# better for the checker). Peak RSS is the largest of the checker's runs;
# the last line repeats the dense layout row on a pair a tenth of the size
# to show that memory does not grow with the files. Fails when a verdict is
# wrong.
set -euo pipefail
build=${1:-build}
megabytes=${2:-200}
shift 2 2>/dev/null || shift $#
shapes=("$@")
if [ ${#shapes[@]} -eq 0 ]; then shapes=(dense words blanks mixed); fi
repeat=${REPEAT:-5}
checker=$build/compare_checker
generator=$build/bench/compare_make_pair
for f in "$checker" "$generator"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $build)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time (GNU time) is needed for the peak memory" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/compare_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
: > "$work/input.txt"

# Runs a command once: appends its wall nanoseconds to $1.ns and its peak RSS
# (KiB) to $1.rss; its exit code to $1.code.
timed() {
  local name=$1 start stop code=0
  shift
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1 || code=$?
  stop=$(date +%s%N)
  echo $((stop - start)) >> "$work/$name.ns"
  tail -n 1 "$work/rss" >> "$work/$name.rss"
  echo "$code" > "$work/$name.code"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
largest() { sort -n "$1" | tail -n 1; }
seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

status=0
# Times one row: the checker on output/answer, cmp on the identical pair, wc -l on the output.
row() {
  local label=$1 expect=$2 output=$3 answer=$4
  rm -f "$work"/checker.* "$work"/cmp.* "$work"/wc.*
  for ((run = 1; run <= repeat; run++)); do
    timed checker "$checker" "$work/input.txt" "$output" "$answer"
    timed cmp cmp "$work/same_output.txt" "$work/same_answer.txt"
    timed wc wc -l "$output"
  done
  local code verdict=ok
  code=$(cat "$work/checker.code")
  if { [ "$expect" = ok ] && [ "$code" != 0 ]; } || { [ "$expect" = wrong ] && [ "$code" = 0 ]; }; then
    verdict="WRONG VERDICT (exit $code)"
    status=1
  fi
  local size ct pt wt
  size=$(stat -c %s "$output")
  ct=$(median "$work/checker.ns")
  pt=$(median "$work/cmp.ns")
  wt=$(median "$work/wc.ns")
  printf '%-22s %8s %9s %9s %9s %9s %8s %8s %10s  %s\n' "$label" \
    "$(awk -v b="$size" 'BEGIN { printf "%.0f", b / 1048576 }')" \
    "$(seconds "$ct")" "$(awk -v b="$size" -v ns="$ct" 'BEGIN { printf "%.0f", b / 1048576 / (ns / 1e9) }')" \
    "$(seconds "$pt")" "$(seconds "$wt")" "$(ratio "$ct" "$pt")" "$(ratio "$ct" "$wt")" \
    "$(largest "$work/checker.rss")" "$verdict"
}

echo "compare_checker beside cmp and wc -l; median of $repeat runs each, interleaved"
printf '%-22s %8s %9s %9s %9s %9s %8s %8s %10s\n' "pair" "MiB" "checker s" "MiB/s" "cmp s" "wc -l s" "/ cmp" "/ wc -l" "RSS KiB"
for shape in "${shapes[@]}"; do
  "$generator" "$shape" same "$megabytes" "$work/same_output.txt" "$work/same_answer.txt"
  row "$shape identical" ok "$work/same_output.txt" "$work/same_answer.txt"
  for mode in last layout; do
    "$generator" "$shape" "$mode" "$megabytes" "$work/output.txt" "$work/answer.txt"
    [ "$mode" = last ] && expect=wrong || expect=ok
    row "$shape $mode" "$expect" "$work/output.txt" "$work/answer.txt"
  done
done
# Memory must not grow with the size of the files.
small=$((megabytes / 10 > 0 ? megabytes / 10 : 1))
"$generator" dense same "$small" "$work/same_output.txt" "$work/same_answer.txt"
"$generator" dense layout "$small" "$work/output.txt" "$work/answer.txt"
row "dense layout, 1/10" ok "$work/output.txt" "$work/answer.txt"
exit $status
