// The drawing of a planar test: vertices on a circle in cycle order, the
// cycle's edges and the inside chords as segments, the outside chords as
// arcs outside the circle (each the image of its chord under the inversion
// in the circle), and every further copy of a chord as an arc in a thin
// lens beside the chord's first drawing.
#pragma once

#include <vector>

#include "planarity.h"
#include "test_reader.h"

namespace arc_solver {

struct Point {
  double x = 0;
  double y = 0;
};

// Radius of the circle the vertices stand on.
inline constexpr double circle_radius = 10;

// Every vertex and every arc's middle point is written as a whole number of
// units of 1e-12 (when it is below 9000 in size, as all of a drawing's are),
// a plain decimal of at most 12 places: this is the number of those units
// in one. A straight edge's middle point is the exact midpoint of its ends.
inline constexpr double written_units = 1e12;

struct Drawing {
  std::vector<Point> vertices;  // vertex v at index v - 1
  std::vector<Point> middles;   // edge k's middle point at index k - 1
};

// The drawing of a test whose embedding is planar.
Drawing draw(const Test& test, const Embedding& embedding);

}  // namespace arc_solver
