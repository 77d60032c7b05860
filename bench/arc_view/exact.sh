#!/usr/bin/env bash
# Whole-process time and peak memory of arc_view with and without --exact
# on the largest drawings of the data model, 100 vertices and 4950 edges:
# the drawing generator's (every chord repeated as nested arcs), valid and
# with one crossing pair, on a few seeds, and the shape of a real test
# (bench/arc_checker/make_chord_drawing.sh), valid and crossing. Fails unless
# every run writes its picture (exit code 0) and the exact opinion agrees on
# the generator's drawings; on the chord shape, whose straight edges listed
# twice overlap exactly, it prints the opinion's first line.
#
# usage: bench/arc_view/exact.sh [BUILD_DIR]
#   BUILD_DIR  holds arc_view and bench/arc_drawing_generator (default: build);
#              nothing is built here: cmake --build BUILD_DIR --target arc_view arc_drawing_generator
# Environment: REPEAT (runs per drawing and mode, default 3), SEEDS (default "1 2 3").
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
repeat=${REPEAT:-3}
seeds=${SEEDS:-1 2 3}
if ! build=$(cd "$build" 2> /dev/null && pwd); then
  echo "exact.sh: no build folder ${1:-$root/build}" >&2
  exit 2
fi
viewer=$build/arc_view
generator=$build/bench/arc_drawing_generator
for program in "$viewer" "$generator"; do
  if [ ! -x "$program" ]; then
    echo "exact.sh: $program not found; build the targets arc_view and arc_drawing_generator" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/arc_view_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run: prints "<wall seconds> <peak RSS KiB>"; fails unless the picture is written.
run_once() {
  local dir=$1 start end status=0 peak=0
  shift
  start=$(date +%s%N)
  if [ -x /usr/bin/time ]; then
    (cd "$dir" && /usr/bin/time -f '%M' -o "$work/peak" "$viewer" "$@" input.txt output.txt answer.txt "$work/picture.svg" \
      > /dev/null 2> "$work/err") || status=$?
    peak=$(tail -n 1 "$work/peak")
  else
    (cd "$dir" && "$viewer" "$@" input.txt output.txt answer.txt "$work/picture.svg" > /dev/null 2> "$work/err") ||
      status=$?
  fi
  end=$(date +%s%N)
  if [ "$status" -ne 0 ]; then
    echo "exact.sh: arc_view exited with $status: $(cat "$work/err")" >&2
    return 1
  fi
  if [ "$*" = --exact ] && [ "$dir" != "${dir%/gen-*}" ] && [ "$(head -n 1 "$work/err")" != "exact: agrees" ]; then
    echo "exact.sh: the exact opinion differs on $dir:" >&2
    cat "$work/err" >&2
    return 1
  fi
  awk -v ns=$((end - start)) -v kib="$peak" 'BEGIN { printf "%.3f %s\n", ns / 1e9, kib }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-34s %14s %14s %16s %16s  %s\n' drawing "plain median s" "exact median s" "plain peak KiB" "exact peak KiB" \
  opinion
drawings=()
for fault in none crossing; do
  for seed in $seeds; do
    "$generator" --vertices 100 --edges 4950 --seed "$seed" --fault "$fault" "$work/gen-$fault-$seed" > /dev/null
    drawings+=("gen-$fault-$seed")
  done
done
"$root/bench/arc_checker/make_chord_drawing.sh" "$work/chord-valid" --valid
"$root/bench/arc_checker/make_chord_drawing.sh" "$work/chord-crossing"
drawings+=(chord-valid chord-crossing)
for name in "${drawings[@]}"; do
    dir=$work/$name
    declare -A times=() peaks=()
    for mode in plain exact; do
      args=()
      [ $mode = exact ] && args=(--exact)
      list=()
      peaks[$mode]=0
      for ((i = 0; i < repeat; i++)); do
        read -r t kib < <(run_once "$dir" "${args[@]}") || exit 1
        [ -n "${t:-}" ] || exit 1
        list+=("$t")
        if [ "$kib" -gt "${peaks[$mode]}" ]; then peaks[$mode]=$kib; fi
      done
      times[$mode]=$(printf '%s\n' "${list[@]}" | median)
    done
    printf '%-34s %14s %14s %16s %16s  %s\n' "$name" "${times[plain]}" "${times[exact]}" \
      "${peaks[plain]}" "${peaks[exact]}" "$(head -n 1 "$work/err")"
    unset times peaks
done
echo "$repeat runs each; 4950 edges in every drawing"
