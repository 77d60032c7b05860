#include "drawing.h"

#include <cmath>
#include <numbers>

namespace arc_solver {

namespace {

using Real = long double;

struct RealPoint {
  Real x = 0;
  Real y = 0;
};

RealPoint real(const Point& p) { return {p.x, p.y}; }
Point rounded(const RealPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The image of p under the inversion in the vertices' circle.
RealPoint inverted(const RealPoint& p) {
  const Real scale = Real{circle_radius} * Real{circle_radius} / (p.x * p.x + p.y * p.y);
  return {p.x * scale, p.y * scale};
}

// Number of equal steps of the circle the places stand on: n itself when it
// is odd, one more when it is even (one step left empty), so that no two
// vertices are opposite and no chord passes through the centre, where its
// inversion would reach infinity.
int circle_steps(int n) { return n % 2 == 1 ? n : n + 1; }

// The middle point of the arc from a to b that leaves the chord at angle
// theta, on the side of the unit normal (nx, ny).
RealPoint lens_middle(const RealPoint& a, const RealPoint& b, Real nx, Real ny, Real theta) {
  const Real dx = b.x - a.x;
  const Real dy = b.y - a.y;
  const Real half = std::sqrt(dx * dx + dy * dy) / 2;
  const Real sagitta = half * std::tan(theta / 2);
  return {(a.x + b.x) / 2 + nx * sagitta, (a.y + b.y) / 2 + ny * sagitta};
}

// The angle with its chord of copy `copy` (1..extra) of `extra` further
// copies on one side: spread evenly over the upper half of the room, so
// that no copy is nearly straight (a nearly straight arc has a huge circle,
// whose rounding the checker's tests would feel).
Real copy_angle(int copy, int extra, Real room) {
  return room * (extra + copy) / (2 * Real(extra));
}

}  // namespace

Drawing draw(const Test& test, const Embedding& embedding) {
  Drawing drawing;
  const int n = test.vertex_count;
  const int steps = circle_steps(n);
  const Real step = 2 * std::numbers::pi_v<Real> / steps;
  drawing.vertices.resize(static_cast<std::size_t>(n));
  for (int v = 1; v <= n; ++v) {
    const Real angle = step * embedding.place[v];
    drawing.vertices[static_cast<std::size_t>(v - 1)] =
        rounded({circle_radius * std::cos(angle), circle_radius * std::sin(angle)});
  }
  // Every other edge at a vertex leaves it at least step / 2 away from a
  // chord on either side (an inscribed angle over at least one step); a
  // copy keeps to a third of that, so that copies of neighbouring chords
  // stay a third apart.
  const Real room = step / 6;

  drawing.middles.resize(static_cast<std::size_t>(test.edge_count));
  for (int k = 1; k <= test.edge_count; ++k) {
    const GraphEdge& edge = embedding.edges[static_cast<std::size_t>(embedding.edge_of[k])];
    const RealPoint a = real(drawing.vertices[static_cast<std::size_t>(test.edge_from[k] - 1)]);
    const RealPoint b = real(drawing.vertices[static_cast<std::size_t>(test.edge_to[k] - 1)]);
    const RealPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const int copy = embedding.copy_of[k];
    const int extra = edge.copies - 1;
    RealPoint middle = mid;
    if (copy > 0) {
      // Further copies alternate between the two sides of the chord (for
      // an outside chord, of the chord the arc is the image of); the sides
      // are those of the chord from its first place to its second,
      // whichever way the test lists a copy.
      const RealPoint p = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.first + 1] - 1)]);
      const RealPoint q = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.second + 1] - 1)]);
      const Real length = std::hypot(q.x - p.x, q.y - p.y);
      const bool first_side = copy % 2 == 1;
      const int on_side = first_side ? (extra + 1) / 2 : extra / 2;
      const Real sign = first_side ? 1 : -1;
      middle = lens_middle(a, b, -sign * (q.y - p.y) / length, sign * (q.x - p.x) / length,
                           copy_angle((copy + 1) / 2, on_side, room));
    }
    // An outside chord is drawn as the image of its chord (or lens) under
    // the inversion.
    if (!edge.on_cycle && edge.side == Side::outside) middle = inverted(middle);
    drawing.middles[static_cast<std::size_t>(k - 1)] = rounded(middle);
  }
  return drawing;
}

}  // namespace arc_solver
