#!/usr/bin/env bash
# Writes the largest drawing of the shape a real test has: 100 vertices,
# 4950 edges, 4700 of them nested arcs over one chord (vertex 1 at (-500, 0),
# vertex 3 at (500, 0), bulging up by 1 to 380; vertex 2 below them), the
# other vertices on a half circle of radius 800 above them, and 250 straight
# edges (the cycle 1, 2, ..., 100 and a fan from vertex 52, some listed
# twice) whose boxes lie across the arcs. Edge 250 (vertex 1 to vertex 52)
# crosses the taller arcs, so the checker's first crossing is in row 250;
# with --valid the fan edge 52-4 takes its place and no pair crosses.
#
# usage: bench/arc_checker/make_chord_drawing.sh FOLDER [--valid]
#   writes FOLDER/input.txt, output.txt and answer.txt (YES).
set -euo pipefail
dir=${1:?usage: make_chord_drawing.sh FOLDER [--valid]}
valid=0
[ "${2:-}" = "--valid" ] && valid=1
mkdir -p "$dir"
awk -v valid="$valid" -v dir="$dir" 'BEGIN {
  n = 100; arcs = 4700; pi = atan2(0, -1)
  x[1] = -500; y[1] = 0; x[2] = 0; y[2] = -50; x[3] = 500; y[3] = 0
  for (k = 4; k <= n; k++) {
    a = (10 + (k - 4) * 160 / 96) * pi / 180
    x[k] = 800 * cos(a); y[k] = 800 * sin(a)
  }
  m = 0
  # The cycle.
  for (k = 1; k < n; k++) { m++; from[m] = k; to[m] = k + 1 }
  m++; from[m] = n; to[m] = 1
  # The fan from vertex 52, then its first edges again, up to 249 straight edges.
  fan = m
  for (k = 4; k <= n; k++) if (k < 51 || k > 53) { m++; from[m] = 52; to[m] = k }
  for (r = 1; m < 249; r++) { m++; from[m] = from[fan + r]; to[m] = to[fan + r] }
  m++
  if (valid) { from[m] = 52; to[m] = 4 } else { from[m] = 1; to[m] = 52 }
  for (k = 1; k <= arcs; k++) { m++; from[m] = 1; to[m] = 3; sag[m] = 1 + (k - 1) * 379 / (arcs - 1) }
  input = dir "/input.txt"; output = dir "/output.txt"
  print n, m > input
  for (e = 1; e <= m; e++) print from[e], to[e] > input
  line = "1"
  for (k = 2; k <= n; k++) line = line " " k
  print line > input
  print "YES" > output
  for (k = 1; k <= n; k++) printf "%.17g %.17g\n", x[k], y[k] > output
  for (e = 1; e <= m; e++) {
    if (e in sag) printf "0 %.17g\n", sag[e] > output
    else printf "%.17g %.17g\n", (x[from[e]] + x[to[e]]) / 2, (y[from[e]] + y[to[e]]) / 2 > output
  }
  print "YES" > dir "/answer.txt"
}'
