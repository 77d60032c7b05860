#!/usr/bin/env bash
# The long form of the generated test with copies: arc_solver_tests' graphs
# with chords listed again (half of them on 100 vertices, every other one up
# to 4950 edges), ROUNDS of them (default 600), each drawing judged by the
# built arc_checker. Prints the tally and the time.
#
# usage: arc_solver/tests/many_copies_long.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
rounds=${ROUNDS:-600}
if [ ! -x "$build/arc_solver_tests" ]; then
  echo "many_copies_long.sh: $build/arc_solver_tests not found; build it first" >&2
  exit 2
fi
start=$(date +%s%N)
status=0
ARC_SOLVER_COPY_ROUNDS=$rounds "$build/arc_solver_tests" --gtest_filter=GeneratedTests.ManyCopiesOfChordsAreDrawnApart \
  --gtest_brief=1 || status=1
end=$(date +%s%N)
echo "$rounds graphs with copies, $([ $status = 0 ] && echo 'every drawing accepted' || echo 'FAILED') in $(( (end - start) / 1000000 )) ms"
exit $status
