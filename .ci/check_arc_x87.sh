#!/usr/bin/env bash
# The arc checker's verdicts need every formula in x87 80-bit arithmetic: a
# double expression that slipped through would run in SSE double precision.
# Disassembles the objects of arc_checker's numeric model and judge (the list
# CMake writes to BUILD_DIR/arc_x87_objects.txt) and fails on any SSE or AVX
# double arithmetic (addsd, subsd, mulsd, divsd, sqrtsd and their packed and
# VEX forms). Comparisons and moves of doubles are fine.
#
#   .ci/check_arc_x87.sh [BUILD_DIR]     (default build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
list=$build/arc_x87_objects.txt
pattern='[[:space:]]v?(add|sub|mul|div|sqrt)(sd|pd)[[:space:]]'

if [ ! -f "$list" ]; then
  echo "check_arc_x87: no $list; configure the build first" >&2
  exit 2
fi
mapfile -t objects < "$list"
for object in "${objects[@]}"; do
  if [ ! -f "$object" ]; then
    echo "check_arc_x87: $object is missing; build arc_checker first" >&2
    exit 2
  fi
done

# The pattern must see what it is looking for in this objdump's syntax.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'double f(double a, double b) { return a * b + a / b - a; }\n' > "$probe/probe.cpp"
"${CXX:-c++}" -O2 -c "$probe/probe.cpp" -o "$probe/probe.o"
if ! objdump -d --no-show-raw-insn "$probe/probe.o" | grep -qE "$pattern"; then
  echo "check_arc_x87: the pattern does not find double arithmetic in a probe; fix the script" >&2
  exit 2
fi

failed=0
for object in "${objects[@]}"; do
  name=$(basename "$object" .o)
  found=$(objdump -d --no-show-raw-insn -C "$object" | grep -E "$pattern|^[0-9a-f]+ <" |
    awk '/^[0-9a-f]+ </ { fn = $0; next } { print fn " " $0 }' || true)
  if [ -n "$found" ]; then
    echo "check_arc_x87: $name has SSE double arithmetic:"
    echo "$found" | head -20 | sed 's/^/  /'
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "check_arc_x87: every operand of a formula must be extended (a Stored, or extended(...))" >&2
  exit 1
fi
echo "check_arc_x87: ${#objects[@]} objects of the numeric model and the judge, no SSE double arithmetic"
