#!/usr/bin/env bash
# The long form of the fast pass's differential test: arc_fast_pass_tests on
# DRAWINGS generated drawings (default 1,000,000), in a normal build and in a
# build with -DARC_CHECKER_CHECK_SKIPS=ON, where every skipped pair is tested
# too and any skipped pair that crosses (or writes a ".") stops the run.
# Prints each run's tally and time.
#
# usage: arc_checker/tests/fast_pass_differential_long.sh [BUILD_DIR [CHECK_BUILD_DIR]]
#   default build and build-check; the check build is configured and built
#   here when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
check=${2:-$root/build-check}
drawings=${DRAWINGS:-1000000}

if [ ! -x "$build/arc_fast_pass_tests" ]; then
  echo "fast_pass_differential_long.sh: $build/arc_fast_pass_tests not found; build it first" >&2
  exit 2
fi
if [ ! -x "$check/arc_fast_pass_tests" ]; then
  cmake -S "$root" -B "$check" -DCMAKE_BUILD_TYPE=Release -DARC_CHECKER_CHECK_SKIPS=ON > /dev/null
fi
cmake --build "$check" -j 4 --target arc_fast_pass_tests > /dev/null

status=0
for dir in "$build" "$check"; do
  start=$(date +%s%N)
  if ! out=$(FAST_PASS_DRAWINGS=$drawings "$dir/arc_fast_pass_tests" 2>&1); then status=1; fi
  end=$(date +%s%N)
  echo "$dir:"; grep -E 'drawings|not run' <<< "$out" | sed 's/^/  /' || echo "$out" | tail -n 20
  awk -v ns=$((end - start)) 'BEGIN { printf "  %.1f s\n", ns / 1e9 }'
done
exit "$status"
