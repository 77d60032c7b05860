#!/usr/bin/env bash
# The long form of text_to_real's differential test: TOKENS generated tokens
# (default 100,000,000) against the digit-by-digit routine it replaced, split
# over JOBS processes (default 4) with seeds 1..JOBS. Prints each process's
# tally and the time.
#
# usage: arbiton/tests/text_to_real_differential_long.sh [BUILD_DIR]   (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
tokens=${TOKENS:-100000000}
jobs=${JOBS:-4}
program=$build/subbuild/arbiton/tests/arbiton_tests
if [ ! -x "$program" ]; then
  echo "text_to_real_differential_long.sh: $program not found; build arbiton_tests first" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/text_to_real_long.XXXXXX")
trap 'rm -rf "$work"' EXIT
start=$(date +%s%N)
pids=()
for ((seed = 1; seed <= jobs; seed++)); do
  TEXT_TO_REAL_TOKENS=$((tokens / jobs)) TEXT_TO_REAL_SEED=$seed \
    "$program" --gtest_filter='TextToRealDifferential.*' > "$work/$seed.log" 2>&1 &
  pids+=("$!")
done
status=0
for ((seed = 1; seed <= jobs; seed++)); do
  if ! wait "${pids[seed - 1]}"; then status=1; fi
  grep -E '^tokens|reference' "$work/$seed.log" || tail -n 20 "$work/$seed.log"
done
end=$(date +%s%N)
awk -v ns=$((end - start)) 'BEGIN { printf "%.1f s\n", ns / 1e9 }'
exit "$status"
