#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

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

// The centre of the circle through a, m and b.
RealPoint circle_centre(const RealPoint& a, const RealPoint& m, const RealPoint& b) {
  const Real bx = m.x - a.x, by = m.y - a.y, cx = b.x - a.x, cy = b.y - a.y;
  const Real d = 2 * (bx * cy - by * cx);
  const Real b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  return {a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d};
}

// The checker cuts two arcs' circles by solving for y along their radical
// line, which is badly conditioned when the line is nearly horizontal: when
// the centres differ in x by a tiny part of their difference in y. The
// error of the common points it finds grows as the square of that ratio
// and of the circles' size; this is that square (0 for a vertical line).
double cutting_risk(const Point& c, const Point& d) {
  const double dx = std::fabs(c.x - d.x);
  const double dy = std::fabs(c.y - d.y);
  if (dy <= dx) return 0;
  const double size = std::fabs(c.x) + std::fabs(c.y) + std::fabs(d.x) + std::fabs(d.y);
  const double ratio = dx > 0 ? dy / dx : 1e30;
  return ratio * ratio * size * size;
}

// A risk the checker's extended arithmetic bears: its common points then
// stay within about 1e-16 * risk / (their distance), far below the 1e-6 that
// tells a vertex.
constexpr double bearable_risk = 1e8;
// Between arcs without a common vertex a misplaced common point matters
// only when it comes near both arcs, not within a millionth of a vertex.
constexpr double bearable_far_risk = 1e12;
// How one listed edge is drawn: straight, or as the arc leaving its chord
// at angle theta (plus a nudge of at most nudge either way) on one side.
struct EdgeShape {
  bool straight = true;
  bool inverted = false;  // an outside chord: the image of that arc
  Real sign = 1;          // side, for the chord from its first place
  Real theta = 0;
  Real nudge = 0;
};

}  // namespace

Drawing draw(const Test& test, const Embedding& embedding) {
  Drawing drawing;
  const int n = test.vertex_count;
  const int steps = circle_steps(n);
  const Real step = 2 * std::numbers::pi_v<Real> / steps;
  // Turned so that every chord's direction is at least a quarter step away
  // from horizontal: the copies of one chord have their centres on its
  // bisector, and a nearly vertical bisector is what the checker's cutting
  // of two circles handles worst.
  const Real turn = std::numbers::pi_v<Real> / 2 + step / 4;
  drawing.vertices.resize(static_cast<std::size_t>(n));
  for (int v = 1; v <= n; ++v) {
    const Real angle = turn + step * embedding.place[v];
    drawing.vertices[static_cast<std::size_t>(v - 1)] =
        rounded({circle_radius * std::cos(angle), circle_radius * std::sin(angle)});
  }
  // Every other edge at a vertex leaves it at least step / 2 away from a
  // chord on either side (an inscribed angle over at least one step); the
  // copies of a chord keep within a third of that (their nudges add at most
  // a seventh of it), so that copies of neighbouring chords stay a quarter
  // of it apart.
  const Real room = step / 6;

  drawing.middles.resize(static_cast<std::size_t>(test.edge_count));
  std::vector<Point> centres(static_cast<std::size_t>(test.edge_count) + 1);
  std::vector<std::vector<int>> arcs_at(static_cast<std::size_t>(n) + 1);
  std::multimap<double, int> arcs_by_x;
  double highest_centre = 0;  // the largest |x| + |y| of a centre so far
  for (int k = 1; k <= test.edge_count; ++k) {
    const GraphEdge& edge = embedding.edges[static_cast<std::size_t>(embedding.edge_of[k])];
    const int from = test.edge_from[k];
    const int to = test.edge_to[k];
    const RealPoint a = real(drawing.vertices[static_cast<std::size_t>(from - 1)]);
    const RealPoint b = real(drawing.vertices[static_cast<std::size_t>(to - 1)]);
    const RealPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const int copy = embedding.copy_of[k];
    const int extra = edge.copies - 1;

    EdgeShape shape;
    shape.inverted = !edge.on_cycle && edge.side == Side::outside;
    if (copy > 0) {
      // Further copies alternate between the two sides of the chord (for
      // an outside chord, of the chord the arc is the image of), spread
      // evenly over the upper half of the room: none is nearly straight,
      // since a nearly straight arc has a huge circle whose rounding the
      // checker's tests would feel.
      const bool first_side = copy % 2 == 1;
      const int on_side = first_side ? (extra + 1) / 2 : extra / 2;
      const int rank = (copy + 1) / 2;
      shape.straight = false;
      shape.sign = first_side ? 1 : -1;
      shape.theta = room * (on_side + rank) / (2 * Real(on_side));
      shape.nudge = Real(0.4) * room / (2 * Real(on_side));
    } else if (shape.inverted) {
      // The chord's own image under the inversion, nudged (within the
      // room the copies leave free) as a lens to either side.
      shape.straight = false;
      shape.nudge = room / 5;
    }
    if (shape.straight) {
      drawing.middles[static_cast<std::size_t>(k - 1)] = rounded(mid);
      continue;
    }

    // The sides are those of the chord from its first place to its second,
    // whichever way the test lists a copy.
    const RealPoint p = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.first + 1] - 1)]);
    const RealPoint q = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.second + 1] - 1)]);
    const Real length = std::hypot(q.x - p.x, q.y - p.y);
    const Real nx = -(q.y - p.y) / length;
    const Real ny = (q.x - p.x) / length;

    // Of the nudges (in sixths of the allowance, 0 first), the first
    // whose circle is cut well by the checker with those of the arcs drawn
    // before it, else the one of least risk.
    Point chosen{};
    Point chosen_centre{};
    double chosen_risk = 0;
    for (int attempt = 0; attempt <= 7; ++attempt) {
      const int steps_of_nudge = attempt % 2 == 1 ? (attempt + 1) / 2 : -(attempt / 2);
      const Real theta = shape.sign * (shape.theta + shape.nudge * steps_of_nudge / 6);
      RealPoint middle = lens_middle(a, b, nx, ny, theta);
      if (shape.inverted) middle = inverted(middle);
      const Point written = rounded(middle);
      const Point centre = rounded(circle_centre(a, real(written), b));
      // A nudge no better than the best so far is given up as soon as
      // that shows.
      const double give_up = attempt == 0 ? 1e300 : chosen_risk;
      double risk = 0;
      for (const int end : {from, to}) {
        for (const int other : arcs_at[static_cast<std::size_t>(end)]) {
          risk = std::max(risk, cutting_risk(centre, centres[static_cast<std::size_t>(other)]));
          if (risk >= give_up) break;
        }
      }
      // Arcs without a common vertex: only those whose centres are close
      // enough in x for the risk to be unbearable.
      const double size = highest_centre + std::fabs(centre.x) + std::fabs(centre.y);
      const double reach = 2 * size * size / std::sqrt(bearable_far_risk);
      for (auto it = arcs_by_x.lower_bound(centre.x - reach);
           risk < give_up && it != arcs_by_x.end() && it->first <= centre.x + reach; ++it) {
        const double far_risk = cutting_risk(centre, centres[static_cast<std::size_t>(it->second)]);
        risk = std::max(risk, far_risk * (bearable_risk / bearable_far_risk));
      }
      if (attempt == 0 || risk < chosen_risk) {
        chosen = written;
        chosen_centre = centre;
        chosen_risk = risk;
      }
      if (risk <= bearable_risk) break;
    }
    drawing.middles[static_cast<std::size_t>(k - 1)] = chosen;
    centres[static_cast<std::size_t>(k)] = chosen_centre;
    arcs_by_x.emplace(chosen_centre.x, k);
    highest_centre = std::max(highest_centre, std::fabs(chosen_centre.x) + std::fabs(chosen_centre.y));
    arcs_at[static_cast<std::size_t>(from)].push_back(k);
    arcs_at[static_cast<std::size_t>(to)].push_back(k);
  }
  return drawing;
}

}  // namespace arc_solver
