#!/usr/bin/env bash
# Whole-process time of arc_checker (the fast crossing pass) beside
# bench/arc_checker_literal (the same checker with the literal pass, every
# pair in order) on the same drawings, in alternating runs: the median wall
# time of REPEAT runs each (bench/process_timer: from the start of the
# process to its end, without a shell's start-up) and the fast process's
# median CPU time (all its threads). Then the crossing pass alone,
# in-process, for both passes (and the fast pass on one thread), and the rest
# of the run (the fast process's time less its pass).
#
# Drawings (from bench/arc_drawing_generator):
#   realistic  100 vertices, 4950 edges, one crossing pair renumbered to be
#              the pair (251, 4950), so that the pass stops there
#   nested     100 vertices, 4950 edges, valid: every one of the 12,248,775
#              pairs is decided
#   valid-N    100 vertices and N = 300, 1000, 2000 edges, valid: the growth
#   nopass     realistic with vertex 2 put on vertex 1: the run reads the
#              whole test and drawing and stops in the checks before the pass
#              (a middle point no longer halfway), timed beside /bin/true,
#              a process that does nothing
# Fails when the two checkers' exit codes or console bytes differ.
#
# usage: bench/arc_checker/crossing_pass.sh [BUILD_DIR]
#   BUILD_DIR holds arc_checker, bench/arc_checker_literal,
#   bench/arc_drawing_generator, bench/crossing_pass_timer and
#   bench/process_timer (default build).
# Environment: REPEAT (default 7), SEED (default 1), KEEP (a folder to write
# the drawings into and keep, one subfolder each).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
repeat=${REPEAT:-7}
seed=${SEED:-1}
if ! build=$(cd "$build" 2> /dev/null && pwd); then
  echo "crossing_pass.sh: no build folder ${1:-$root/build}" >&2
  exit 2
fi
fast=$build/arc_checker
literal=$build/bench/arc_checker_literal
generator=$build/bench/arc_drawing_generator
timer=$build/bench/crossing_pass_timer
process_timer=$build/bench/process_timer
for program in "$fast" "$literal" "$generator" "$timer" "$process_timer"; do
  if [ ! -x "$program" ]; then
    echo "crossing_pass.sh: $program not found; build the targets arc_checker arc_checker_literal" \
      "arc_drawing_generator crossing_pass_timer process_timer" >&2
    exit 2
  fi
done

if [ -n "${KEEP:-}" ]; then
  mkdir -p "$KEEP"
  work=$(cd "$KEEP" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/arc_crossing_pass.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

# Exchanges edges a and b of the drawing in folder $1 (their lines in the
# test and their middle points in the output).
swap_edges() {
  local dir=$1 a=$2 b=$3 n
  [ "$a" = "$b" ] && return 0
  n=$(head -n 1 "$dir/input.txt" | awk '{print $1}')
  awk -v x=$((a + 1)) -v y=$((b + 1)) '{ line[NR] = $0 } END {
      t = line[x]; line[x] = line[y]; line[y] = t; for (i = 1; i <= NR; i++) print line[i] }' \
    "$dir/input.txt" > "$dir/input.new" && mv "$dir/input.new" "$dir/input.txt"
  awk -v x=$((a + 1 + n)) -v y=$((b + 1 + n)) '{ line[NR] = $0 } END {
      t = line[x]; line[x] = line[y]; line[y] = t; for (i = 1; i <= NR; i++) print line[i] }' \
    "$dir/output.txt" > "$dir/output.new" && mv "$dir/output.new" "$dir/output.txt"
}

make_drawings() {
  local said first second
  said=$("$generator" --vertices 100 --edges 4950 --seed "$seed" --fault crossing "$work/realistic")
  read -r first second < <(sed -E 's/.* ([0-9]+) .* ([0-9]+) .*/\1 \2/' <<< "$said")
  # The pair becomes (251, 4950): first to 251, then second to 4950.
  swap_edges "$work/realistic" "$first" 251
  [ "$second" = 251 ] && second=$first
  swap_edges "$work/realistic" "$second" 4950
  "$generator" --vertices 100 --edges 4950 --seed "$seed" "$work/nested" > /dev/null
  for edges in 300 1000 2000; do
    "$generator" --vertices 100 --edges "$edges" --seed "$seed" "$work/valid-$edges" > /dev/null
  done
  mkdir -p "$work/nopass"
  cp "$work/realistic/input.txt" "$work/realistic/answer.txt" "$work/nopass/"
  awk 'NR == 3 { $0 = prev } { print; prev = $0 }' "$work/realistic/output.txt" > "$work/nopass/output.txt"
}

# One run, for its console bytes and exit code (suffix $3).
run_once() {
  local program=$1 dir=$2 status=0
  (cd "$dir" && "$program" input.txt output.txt answer.txt > "$dir/console.$3") || status=$?
  echo "$status" > "$dir/status.$3"
}

make_drawings
printf '%-10s %8s %12s %12s %8s %12s %12s %12s %12s %12s  %s\n' drawing edges "literal ms" "fast ms" speedup \
  "fast cpu ms" "pass lit ms" "pass fast ms" "1 thread ms" "rest ms" outcome
for name in realistic nested valid-300 valid-1000 valid-2000; do
  dir=$work/$name
  edges=$(head -n 1 "$dir/input.txt" | awk '{print $2}')
  run_once "$literal" "$dir" literal
  run_once "$fast" "$dir" fast
  if ! cmp -s "$dir/console.literal" "$dir/console.fast" || ! cmp -s "$dir/status.literal" "$dir/status.fast"; then
    echo "crossing_pass.sh: the checkers differ on $name" >&2
    exit 1
  fi
  times=$("$process_timer" "$repeat" "$dir" "$literal" "$fast")
  lit=$(sed -n 1p <<< "$times" | awk '{ print $1 }')
  fst=$(sed -n 2p <<< "$times" | awk '{ print $1 }')
  fst_cpu=$(sed -n 2p <<< "$times" | awk '{ print $2 }')
  pass_line=$("$timer" "$dir" "$repeat")
  pass_lit=$(sed -E 's/.*literal pass ([0-9.]+) ms.*/\1/' <<< "$pass_line")
  pass_fast=$(sed -E 's/.*fast pass ([0-9.]+) ms.*/\1/' <<< "$pass_line")
  pass_alone=$(sed -E 's/.*one thread ([0-9.]+) ms.*/\1/' <<< "$pass_line")
  outcome=$(sed -E 's/.*(first crossing \([0-9]+, [0-9]+\)).*/\1/' <<< "$pass_line")
  [ "$outcome" = "first crossing (0, 0)" ] && outcome="no crossing"
  printf '%-10s %8s %12s %12s %7.1fx %12s %12s %12s %12s %12.2f  %s\n' "$name" "$edges" "$lit" "$fst" \
    "$(awk -v a="$lit" -v b="$fst" 'BEGIN { print a / b }')" "$fst_cpu" "$pass_lit" "$pass_fast" "$pass_alone" \
    "$(awk -v a="$fst" -v b="$pass_fast" 'BEGIN { print a - b }')" "$outcome"
done
echo "median of $repeat runs each (seed $seed); 'rest' is the fast process less its pass; '1 thread' the fast" \
  "pass with its work on one thread (the checker shares it among the threads of $(nproc 2> /dev/null || echo some)" \
  "processors, 16 at most, from 250,000 pairs)"

# The run without the pass, measured directly, beside a process that does nothing.
dir=$work/nopass
run_once "$literal" "$dir" literal
run_once "$fast" "$dir" fast
if ! cmp -s "$dir/console.literal" "$dir/console.fast" || ! cmp -s "$dir/status.literal" "$dir/status.fast"; then
  echo "crossing_pass.sh: the checkers differ on nopass" >&2
  exit 1
fi
times=$("$process_timer" "$repeat" "$dir" "$fast" /bin/true)
printf '%-10s %8s %12s %12s %12s %12s  %s\n' drawing edges "fast ms" "fast cpu ms" "true ms" "true cpu ms" outcome
printf '%-10s %8s %12s %12s %12s %12s  %s\n' nopass 4950 $(sed -n 1p <<< "$times") $(sed -n 2p <<< "$times") \
  "stops before the pass"
echo "nopass: the whole process stopping in the checks before the pass; true: /bin/true"
