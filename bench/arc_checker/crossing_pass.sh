#!/usr/bin/env bash
# Whole-process time of arc_checker (the fast crossing pass) pinned to one
# processor, as judging systems run a checker, beside the same run stopping
# before the pass (the drawing with vertex 2 put on vertex 1: start-up,
# reading, circles, the checks before the pass: its floor) and beside
# bench/arc_checker_literal (the same checker with the literal pass, every
# pair in order): medians of REPEAT alternating runs each
# (bench/process_timer: from the start of the process to its end, without a
# shell's start-up). Then the fast process's CPU time unpinned, and the
# crossing pass alone, in-process, for both passes.
#
# Drawings:
#   chord      100 vertices, 4950 edges: 4700 nested arcs over one chord and
#              250 straight edges across them, the first crossing in row 250
#              (make_chord_drawing.sh)
#   realistic  the generator's 100 vertices and 4950 edges, one crossing
#              pair renumbered to be the pair (251, 4950), so that the pass
#              stops there
#   nested     the generator's 100 vertices, 4950 edges, valid: every one of
#              the 12,248,775 pairs is decided
#   valid-N    the generator's 100 vertices and N = 300, 1000, 2000 edges, valid
# Fails when the two checkers' exit codes or console bytes differ.
#
# usage: bench/arc_checker/crossing_pass.sh [BUILD_DIR]
#   BUILD_DIR holds arc_checker, bench/arc_checker_literal,
#   bench/arc_drawing_generator, bench/crossing_pass_timer and
#   bench/process_timer (default build).
# Environment: REPEAT (default 11), SEED (default 1), KEEP (a folder to write
# the drawings into and keep, one subfolder each), CPU (the processor to pin
# to, default the last one the shell may run on; taskset from util-linux).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
repeat=${REPEAT:-11}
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
  "$root/bench/arc_checker/make_chord_drawing.sh" "$work/chord"
  # Each drawing's run that stops before the pass.
  for name in chord realistic nested valid-300 valid-1000 valid-2000; do
    mkdir -p "$work/$name.floor"
    cp "$work/$name/input.txt" "$work/$name/answer.txt" "$work/$name.floor/"
    awk 'NR == 3 { $0 = prev } { print; prev = $0 }' "$work/$name/output.txt" > "$work/$name.floor/output.txt"
  done
}

# One run, for its console bytes and exit code (suffix $3).
run_once() {
  local program=$1 dir=$2 status=0
  (cd "$dir" && "$program" input.txt output.txt answer.txt > "$dir/console.$3") || status=$?
  echo "$status" > "$dir/status.$3"
}

make_drawings
cpu=${CPU:-}
if [ -z "$cpu" ] && command -v taskset > /dev/null; then
  cpu=$(taskset -cp $$ | sed -E 's/.*: //; s/.*[,-]//')
fi
pinned() {
  if [ -n "$cpu" ]; then taskset -c "$cpu" "$@"; else "$@"; fi
}
printf '%-10s %6s %11s %11s %8s %11s %9s %12s %12s  %s\n' drawing edges "fast ms" "floor ms" "x floor" \
  "literal ms" "cpu ms" "pass lit ms" "pass fast ms" outcome
for name in chord realistic nested valid-300 valid-1000 valid-2000; do
  dir=$work/$name
  edges=$(head -n 1 "$dir/input.txt" | awk '{print $2}')
  run_once "$literal" "$dir" literal
  run_once "$fast" "$dir" fast
  if ! cmp -s "$dir/console.literal" "$dir/console.fast" || ! cmp -s "$dir/status.literal" "$dir/status.fast"; then
    echo "crossing_pass.sh: the checkers differ on $name" >&2
    exit 1
  fi
  # Pinned: the fast process and the literal one in turn, then the floor.
  times=$(pinned "$process_timer" "$repeat" "$dir" "$fast" "$literal")
  fst=$(sed -n 1p <<< "$times" | awk '{ print $1 }')
  lit=$(sed -n 2p <<< "$times" | awk '{ print $1 }')
  floor=$(pinned "$process_timer" "$repeat" "$work/$name.floor" "$fast" | awk '{ print $1 }')
  # Unpinned, for the CPU time.
  fst_cpu=$("$process_timer" "$repeat" "$dir" "$fast" | awk '{ print $2 }')
  pass_line=$(pinned "$timer" "$dir" "$repeat")
  pass_lit=$(sed -E 's/.*literal pass ([0-9.]+) ms.*/\1/' <<< "$pass_line")
  pass_fast=$(sed -E 's/.*fast pass ([0-9.]+) ms.*/\1/' <<< "$pass_line")
  outcome=$(sed -E 's/.*(first crossing \([0-9]+, [0-9]+\)).*/\1/' <<< "$pass_line")
  [ "$outcome" = "first crossing (0, 0)" ] && outcome="no crossing"
  printf '%-10s %6s %11s %11s %7.1fx %11s %9s %12s %12s  %s\n' "$name" "$edges" "$fst" "$floor" \
    "$(awk -v a="$fst" -v b="$floor" 'BEGIN { print a / b }')" "$lit" "$fst_cpu" "$pass_lit" "$pass_fast" "$outcome"
done
echo "medians of $repeat runs (seed $seed), pinned to processor ${cpu:-none (no taskset)}; floor: the same run stopping" \
  "before the pass; cpu: the fast process unpinned; pass: in-process, the pass alone"
