#!/usr/bin/env bash
# Only arc_view may depend on CGAL and its number libraries: the checkers and
# their protocol variants run on judging machines that have none of them.
# Fails when a checker program needs libgmp or libmpfr (ldd) or carries GMP,
# MPFR or CGAL code linked in statically (its symbol table).
#   tests/checkers_without_cgal.sh BUILD_DIR
set -euo pipefail
build=$1
found=0
for program in "$build"/compare_checker* "$build"/arc_checker*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  found=$((found + 1))
  if ldd "$program" 2> /dev/null | grep -Ei 'libgmp|libmpfr|cgal'; then
    echo "$program needs a library of the exact arithmetic" >&2
    exit 1
  fi
  # Whole outputs first: grep -q ending early would fail the pipe under pipefail.
  symbols=$(nm -C "$program" 2> /dev/null || true)
  if grep -Eq ' (__gmp|mpfr_|CGAL::)' <<< "$symbols"; then
    echo "$program carries code of the exact arithmetic" >&2
    exit 1
  fi
done
[ "$found" -gt 0 ] || { echo "no checker programs in $build" >&2; exit 1; }
# arc_view is the one that links it (so the test above can see it at all).
if [ -x "$build/arc_view" ] && ! grep -q libgmp <<< "$(ldd "$build/arc_view")"; then
  echo "arc_view does not link GMP: the test no longer sees what it looks for" >&2
  exit 1
fi
echo "checker programs without the exact arithmetic: $found"
