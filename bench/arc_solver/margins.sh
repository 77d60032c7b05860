#!/usr/bin/env bash
# How safely the checker's pair test leaves out the common points of
# arc_solver's arcs: the benchmark's tests and COUNT random maximal planar
# graphs with their chords listed again up to 4950 edges (4 to 100 vertices,
# the smallest first), each answered by build/arc_solver and measured by
# arc_solver_crossing_margins over every pair of arcs (a safety of s: the
# point would need to be s times nearer to being counted, in distance from
# the vertex or in side product, whichever is the safer). Prints each test
# and the smallest safety over the 100-vertex tests and over the rest; fails
# when a point is counted (safety 1 or less).
#
# usage: bench/arc_solver/margins.sh [BUILD_DIR]
# Environment: COUNT (default 40), JOBS (default 4).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=${COUNT:-40}
jobs=${JOBS:-4}
for program in arc_solver arc_solver_bench_generator arc_solver_crossing_margins; do
  if [ ! -x "$build/$program" ]; then
    echo "margins.sh: $build/$program not found; build it first" >&2
    exit 2
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/arc_solver_margins.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/arc_solver_bench_generator" "$work" "$count"

export build
measure() {
  set -o pipefail
  (cd "$1" && "$build/arc_solver" && "$build/arc_solver_crossing_margins" .) | sed "s|^\.:|$(basename "$1"):|"
}
export -f measure
status=0
find "$work" -mindepth 1 -maxdepth 1 -type d | sort -V | xargs -P "$jobs" -I{} bash -c 'measure {}' > "$work/results.txt" ||
  status=1
sort -V "$work/results.txt"
summary() {
  awk -v label="$1" '{ for (i = 1; i <= NF; ++i) if ($i == "safety") { s = $(i + 1) + 0; if (!seen || s < low) { low = s; name = $1 } seen = 1 } }
    END { if (seen) printf "smallest safety, %s: %.3g (%s)\n", label, low, name }'
}
grep " n 100," "$work/results.txt" | summary "100 vertices"
grep -v " n 100," "$work/results.txt" | grep "safety" | summary "4 to 99 vertices"
exit $status
