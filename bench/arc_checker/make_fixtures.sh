#!/usr/bin/env bash
# Rewrites the generated end-to-end cases tests/cases/arc_checker/generated_*
# with the drawing generator; the folders are committed, so the case runner
# needs nothing else. Run after a change of the generator, then review the diff.
#   bench/arc_checker/make_fixtures.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
generator=$build/bench/arc_drawing_generator
[ -x "$generator" ] || { echo "missing $generator: build the target arc_drawing_generator" >&2; exit 2; }
cases=$root/tests/cases/arc_checker

make_case() {
  local name=$1; shift
  rm -rf "${cases:?}/$name"
  "$generator" --case "$@" "$cases/$name" > /dev/null
}

make_case generated_valid_drawing_12_vertices --vertices 12 --edges 40 --seed 5
make_case generated_valid_drawing_100_vertices_1200_edges --vertices 100 --edges 1200 --seed 7
make_case generated_one_crossing_pair --vertices 30 --edges 120 --seed 11 --fault crossing
make_case generated_one_bad_middle_point --vertices 20 --edges 80 --seed 13 --fault middle_point
make_case generated_one_pair_of_coincident_vertices --vertices 25 --edges 90 --seed 17 --fault coincident_vertices
