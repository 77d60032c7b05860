#include "drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "model/geometry.h"

namespace arc_solver {

namespace {

using Real = long double;

struct RealPoint {
  Real x = 0;
  Real y = 0;
};

RealPoint real(const Point& p) { return {p.x, p.y}; }
Point rounded(const RealPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The double nearest to the whole number of written units nearest to v
// (v itself when it is too large for the units to be counted exactly).
double on_written_grid(Real v) {
  if (!(std::fabs(v) < 9000)) return static_cast<double>(v);
  // Rounded to the nearest in the current (nearest) rounding mode, without
  // the change of mode a conversion by truncation needs.
  const auto units = static_cast<double>(std::llrint(v * Real{written_units}));
  return units / written_units;  // correctly rounded: both are exact doubles
}

// A point as it is written: each coordinate on the grid of written units.
Point written(const RealPoint& p) { return {on_written_grid(p.x), on_written_grid(p.y)}; }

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

// tan(x): for the small angles of copies (every one on 100 vertices) its
// series, which from x^11 on adds less than a unit in the last place of
// the extended result, without the library's reduction of the argument.
Real tangent(Real x) {
  if (!(std::fabs(x) < Real{0.01})) return std::tan(x);
  const Real x2 = x * x;
  return x * (1 + x2 * (Real{1} / 3 + x2 * (Real{2} / 15 + x2 * (Real{17} / 315 + x2 * (Real{62} / 2835)))));
}

// The middle point of the arc from a to b that leaves the chord at angle
// theta, on the side of the unit normal (nx, ny).
RealPoint lens_middle(const RealPoint& a, const RealPoint& b, Real nx, Real ny, Real theta) {
  const Real dx = b.x - a.x;
  const Real dy = b.y - a.y;
  const Real half = std::sqrt(dx * dx + dy * dy) / 2;
  const Real sagitta = half * tangent(theta / 2);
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
// the centres are nearly level in x. The common points it finds then drift
// along that line, by far more than the 1e-6 that tells a vertex once the
// centres are level to within about 1e-4 (two arcs at a vertex of the
// benchmark's hub, centres 2.6e-4 apart in x and 432 in y: 1.2e-5), and a
// point that drifts far enough lands on the side of both chords and is
// taken for a crossing. So arcs are kept apart in the x of their centres:
// by vertex_clearance from those of other chords at their ends, by
// far_clearance from all others. Arcs of one chord are exempt: their
// circles meet at its two ends, their radical line is the chord's, and a
// point drifting along it stays off both arcs.
constexpr double vertex_clearance = 0.05;
constexpr double far_clearance = 0.01;

// The x of the centres of the arcs drawn so far, with their arcs' two
// vertices, in cells of vertex_clearance by chord: a look-up reads three
// cells and passes over the centres of its own chord (which may be
// thousands) in one step.
struct CentreCells {
  struct Group {  // the centres of one chord in one cell
    int cell = 0;
    int chord = 0;
    int first = -1;  // its first centre
    int next = -1;   // the next group of the same slot, or -1
  };
  struct Centre {
    double x = 0;
    int next = -1;  // the next centre of the same group, or -1
    int edge = 0;   // its listed edge
    std::uint8_t from = 0, to = 0;
  };
  std::size_t mask = 0;
  std::vector<int> heads;  // the first group of each slot, or -1
  std::vector<Group> groups;
  std::vector<Centre> centres;
};

// Cells for up to `expected` centres.
CentreCells centre_cells(std::size_t expected) {
  CentreCells cells;
  std::size_t slots = 16;
  while (slots < expected) slots *= 2;
  cells.heads.assign(slots, -1);
  cells.mask = slots - 1;
  // Room for all at once: a block grown by doubling touches twice the
  // memory, and here a page touched costs more than the look-ups.
  cells.groups.reserve(expected);
  cells.centres.reserve(expected);
  return cells;
}

// The cell of x; any x, infinite or not a number too, has one (those
// beyond a billion widths share the outermost).
int cell_of(double x) {
  constexpr double far_out = 1e9;
  const double scaled = x / vertex_clearance;
  if (std::fabs(scaled) < far_out) return static_cast<int>(std::floor(scaled));
  return static_cast<int>(scaled > 0 ? far_out : -far_out);
}

// Neighbouring cells in neighbouring slots, so that a look-up's three
// heads share a cache line.
std::size_t slot_of(const CentreCells& cells, int cell) {
  return static_cast<std::size_t>(static_cast<std::uint32_t>(cell)) & cells.mask;
}

void add_centre(CentreCells& cells, double x, int chord, int edge, int from, int to) {
  const int cell = cell_of(x);
  int& head = cells.heads[slot_of(cells, cell)];
  int group = head;
  while (group >= 0 && (cells.groups[static_cast<std::size_t>(group)].cell != cell ||
                        cells.groups[static_cast<std::size_t>(group)].chord != chord)) {
    group = cells.groups[static_cast<std::size_t>(group)].next;
  }
  if (group < 0) {
    cells.groups.push_back({cell, chord, -1, head});
    group = head = static_cast<int>(cells.groups.size() - 1);
  }
  int& first = cells.groups[static_cast<std::size_t>(group)].first;
  cells.centres.push_back({x, first, edge, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
  first = static_cast<int>(cells.centres.size() - 1);
}

// How far a centre at x is from the nearest centre of another chord's arc
// at one of the vertices from and to (near, at most vertex_clearance) and
// from the nearest of another chord's arc anywhere (far, at most
// far_clearance); with `closer`, the listed edges of the centres nearer
// than those clearances.
struct Clearances {
  double near = vertex_clearance;
  double far = far_clearance;
};
Clearances clearances(const CentreCells& cells, double x, int chord, int from, int to,
                      std::vector<int>* closer = nullptr) {
  static_assert(far_clearance <= vertex_clearance, "the cells must hold both clearances");
  Clearances found;
  const int cell = cell_of(x);
  for (int c = cell - 1; c <= cell + 1; ++c) {
    for (int group = cells.heads[slot_of(cells, c)]; group >= 0;
         group = cells.groups[static_cast<std::size_t>(group)].next) {
      const CentreCells::Group& g = cells.groups[static_cast<std::size_t>(group)];
      if (g.cell != c || g.chord == chord) continue;
      for (int i = g.first; i >= 0; i = cells.centres[static_cast<std::size_t>(i)].next) {
        const CentreCells::Centre& centre = cells.centres[static_cast<std::size_t>(i)];
        const double distance = std::fabs(centre.x - x);
        found.far = std::min(found.far, distance);
        const bool at_vertex = centre.from == from || centre.from == to || centre.to == from || centre.to == to;
        if (at_vertex) found.near = std::min(found.near, distance);
        if (closer != nullptr && (distance < far_clearance || (at_vertex && distance < vertex_clearance))) {
          closer->push_back(centre.edge);
        }
      }
    }
  }
  return found;
}

// An arc as the checker sees it: its ends and middle point as written, its
// chord's line and the circle the checker computes through them (first
// end, middle point, second end, in the order the test lists the edge).
struct JudgedArc {
  arc::Point from;
  arc::Point to;
  arc::Line chord;
  arc::extended middle_side = 0;  // the chord's line value at the middle point
  std::optional<arc::Circle> circle;
};

JudgedArc judged_arc(const Point& from, const Point& middle, const Point& to) {
  JudgedArc judged;
  judged.from = {from.x, from.y};
  judged.to = {to.x, to.y};
  const arc::Point m{middle.x, middle.y};
  judged.chord = arc::line_through(judged.from, judged.to);
  judged.middle_side = (judged.chord.a * m.x + judged.chord.b * m.y) + judged.chord.c;
  judged.circle = arc::circle_through(judged.from, m, judged.to);
  return judged;
}

// The checker's side product of a point for an arc: positive and above its
// margin when the point is on the arc's side of the chord.
arc::extended side_product(const JudgedArc& judged, const arc::Point& p) {
  return judged.middle_side * ((judged.chord.a * p.x + judged.chord.b * p.y) + judged.chord.c);
}

// How safely the checker's test of two arcs leaves out the common points of
// their circles as it computes them: the smallest, over those points, of
// the larger of 1e-6 over the point's distance (|dx| + |dy|) from the
// nearest end and 1e-6 over the smaller of its two side products (the test
// counts a point when both are below 1); infinite without common points.
// The one case of the test that uses no common point, two arcs of one
// circle, counts as no safety at all, as does an arc the checker would
// take for its chord.
double pair_safety(const JudgedArc& a, const JudgedArc& b) {
  constexpr double tolerance = 1e-6;
  if (!a.circle || !b.circle) return 0;
  if (arc::points_close({a.circle->x, a.circle->y}, {b.circle->x, b.circle->y}) &&
      arc::reals_equal(a.circle->r, b.circle->r)) {
    return 0;
  }
  const std::optional<arc::PointPair> common = arc::intersect_circles(*a.circle, *b.circle);
  double worst = INFINITY;
  if (!common) return worst;
  for (const arc::Point& p : {common->first, common->second}) {
    arc::extended distance = INFINITY;
    for (const arc::Point& end : {a.from, a.to, b.from, b.to}) {
      distance = std::min(distance, std::fabs(p.x - end.x) + std::fabs(p.y - end.y));
    }
    const arc::extended side = std::min(side_product(a, p), side_product(b, p));
    const double safety = std::max(static_cast<double>(tolerance / distance),
                                   side <= 0 ? INFINITY : static_cast<double>(tolerance / side));
    worst = std::min(worst, safety);
  }
  return worst;
}

// A position whose every pair is this safe is taken without trying more.
constexpr double safe_enough = 100;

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
        written({circle_radius * std::cos(angle), circle_radius * std::sin(angle)});
  }
  // Every other edge at a vertex leaves it at least step / 2 away from a
  // chord on either side (an inscribed angle over at least one step); the
  // copies of a chord keep within a third of that (their nudges add at most
  // a seventh of it), so that copies of neighbouring chords stay a quarter
  // of it apart.
  const Real room = step / 6;

  drawing.middles.resize(static_cast<std::size_t>(test.edge_count));
  // The centres' x of the arcs drawn so far.
  CentreCells centres = centre_cells(static_cast<std::size_t>(test.edge_count));
  // The arcs drawn so far as the checker sees them, made when first needed
  // (their index in judged, or -1), and the arcs a position comes too near.
  std::vector<int> judged_index(static_cast<std::size_t>(test.edge_count) + 1, -1);
  std::vector<JudgedArc> judged;
  std::vector<int> closer;
  const auto judged_of = [&](int edge) -> const JudgedArc& {
    int& index = judged_index[static_cast<std::size_t>(edge)];
    if (index < 0) {
      judged.push_back(judged_arc(drawing.vertices[static_cast<std::size_t>(test.edge_from[edge] - 1)],
                                  drawing.middles[static_cast<std::size_t>(edge - 1)],
                                  drawing.vertices[static_cast<std::size_t>(test.edge_to[edge] - 1)]));
      index = static_cast<int>(judged.size() - 1);
    }
    return judged[static_cast<std::size_t>(index)];
  };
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
      // The exact midpoint of the two written ends, rounded as the checker
      // rounds their sum (off the grid; such points are few).
      drawing.middles[static_cast<std::size_t>(k - 1)] = rounded(mid);
      continue;
    }

    // The sides are those of the chord from its first place to its second,
    // whichever way the test lists a copy.
    const RealPoint p = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.first + 1] - 1)]);
    const RealPoint q = real(drawing.vertices[static_cast<std::size_t>(test.cycle_order[edge.second + 1] - 1)]);
    const Real length = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    const Real nx = -(q.y - p.y) / length;
    const Real ny = (q.x - p.x) / length;

    // Of the nudges (in sixths of the allowance, 0 first), the first
    // whose centre keeps its clearances; when none does, the one whose
    // pairs with the arcs that break them the checker's test leaves out
    // most safely.
    struct Position {
      Point written;
      Point centre;
    };
    const auto position = [&](int attempt) {
      const int steps_of_nudge = attempt % 2 == 1 ? (attempt + 1) / 2 : -(attempt / 2);
      const Real theta = shape.sign * (shape.theta + shape.nudge * steps_of_nudge / 6);
      RealPoint middle = lens_middle(a, b, nx, ny, theta);
      if (shape.inverted) middle = inverted(middle);
      const Point shown = written(middle);
      return Position{shown, rounded(circle_centre(a, real(shown), b))};
    };
    const int chord = embedding.edge_of[k];
    const auto kept = [&](const Point& centre) {
      const Clearances found = clearances(centres, centre.x, chord, from, to);
      return std::min(found.near / vertex_clearance, found.far / far_clearance);
    };
    constexpr int position_count = 8;
    std::array<Position, position_count> candidates;
    std::array<double, position_count> parts{};
    int chosen = -1;
    for (int attempt = 0; attempt < position_count && chosen < 0; ++attempt) {
      candidates[static_cast<std::size_t>(attempt)] = position(attempt);
      parts[static_cast<std::size_t>(attempt)] = kept(candidates[static_cast<std::size_t>(attempt)].centre);
      if (parts[static_cast<std::size_t>(attempt)] >= 1) chosen = attempt;
    }
    if (chosen < 0) {
      // The positions that come nearest to the clearances first: they are
      // the likeliest to be safe enough.
      std::array<int, position_count> order{};
      for (int i = 0; i < position_count; ++i) order[static_cast<std::size_t>(i)] = i;
      std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
        return parts[static_cast<std::size_t>(i)] > parts[static_cast<std::size_t>(j)];
      });
      double safest = -1;
      for (const int attempt : order) {
        const Position& candidate = candidates[static_cast<std::size_t>(attempt)];
        closer.clear();
        clearances(centres, candidate.centre.x, chord, from, to, &closer);
        const JudgedArc seen = judged_arc(drawing.vertices[static_cast<std::size_t>(from - 1)], candidate.written,
                                          drawing.vertices[static_cast<std::size_t>(to - 1)]);
        double worst = INFINITY;
        for (const int other : closer) {
          worst = std::min(worst, pair_safety(seen, judged_of(other)));
          if (worst <= safest) break;
        }
        if (worst > safest) {
          safest = worst;
          chosen = attempt;
        }
        if (safest >= safe_enough) break;
      }
    }
    drawing.middles[static_cast<std::size_t>(k - 1)] = candidates[static_cast<std::size_t>(chosen)].written;
    add_centre(centres, candidates[static_cast<std::size_t>(chosen)].centre.x, chord, k, from, to);
  }
  return drawing;
}

}  // namespace arc_solver
