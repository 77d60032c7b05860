#include "drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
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
// The centres of arcs drawn so far, in classes by their size |x| + |y|
// (sizes within a factor 2), each class ordered by x. A risk above floor
// needs the centres' difference in x below |dy| * size / sqrt(floor),
// and both |dy| and the size are bounded by the class, so in each class
// only a window of x around the new centre can hold such a risk.
struct CentreClass {
  double low_x = 0, high_x = 0, low_y = 0, high_y = 0;  // the range of the centres
  double most = 0;                                      // their largest size
  std::vector<Point> by_x;                              // ascending in x
  // Where the last look-up found its place: the next one, mostly for a
  // nudge of the same arc, starts its search there.
  mutable std::size_t last_place = 0;
};
struct Centres {
  std::array<int, 64> index_of{};  // a size class's place in classes, + 1
  std::vector<CentreClass> classes;  // the classes that have centres
};

// The class of a centre of that size, 1 + the exponent of its binary
// form (read from its bits); any size, infinite or not a number too, has
// one.
int size_class(double size) {
  if (!(size > 1)) return 0;
  if (!(size < 1e18)) return 63;
  const int exponent = static_cast<int>((std::bit_cast<std::uint64_t>(size) >> 52) & 0x7ff) - 1023;
  return std::min(63, 1 + exponent);
}

void add_centre(Centres& centres, const Point& c) {
  const double size = std::fabs(c.x) + std::fabs(c.y);
  int& index = centres.index_of[static_cast<std::size_t>(size_class(size))];
  if (index == 0) {
    centres.classes.push_back({c.x, c.x, c.y, c.y, size, {}});
    index = static_cast<int>(centres.classes.size());
  }
  CentreClass& group = centres.classes[static_cast<std::size_t>(index - 1)];
  group.low_x = std::min(group.low_x, c.x);
  group.high_x = std::max(group.high_x, c.x);
  group.low_y = std::min(group.low_y, c.y);
  group.high_y = std::max(group.high_y, c.y);
  group.most = std::max(group.most, size);
  const auto place = std::upper_bound(group.by_x.begin(), group.by_x.end(), c.x,
                                      [](double value, const Point& entry) { return value < entry.x; });
  group.by_x.insert(place, c);
}

// The first place in list whose x is not below value, searched outwards
// from hint (any place) and then by halves.
std::size_t first_not_below(const std::vector<Point>& list, double value, std::size_t hint) {
  const std::size_t size = list.size();
  const auto below = [&](std::size_t place) { return list[place].x < value; };
  std::size_t lo = 0;
  std::size_t hi = std::min(hint, size);  // the place lies in [lo, hi]
  if (hi < size && below(hi)) {
    lo = hi + 1;
    for (std::size_t step = 1;; step *= 2) {
      const std::size_t probe = std::min(lo + step - 1, size);
      if (probe == size || !below(probe)) {
        hi = probe;
        break;
      }
      lo = probe + 1;
    }
  } else {
    for (std::size_t step = 1; hi > 0; step *= 2) {
      const std::size_t probe = hi >= step ? hi - step : 0;
      if (below(probe)) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
  }
  const auto begin = list.begin();
  return static_cast<std::size_t>(
      std::lower_bound(begin + static_cast<std::ptrdiff_t>(lo), begin + static_cast<std::ptrdiff_t>(hi), value,
                       [](const Point& entry, double x) { return entry.x < x; }) -
      begin);
}

// The largest cutting_risk of c with the centres when it is above floor and
// below limit; otherwise some value at most floor, or one at least limit
// (above it unless reaching counts) as soon as one is found. Each class is
// scanned outwards from c in x, the nearest (riskiest) first, until the
// rest cannot pass the largest risk found or floor.
double largest_risk(const Centres& centres, const Point& c, double floor, double limit, bool reaching_counts) {
  double risk = 0;
  const double own = std::fabs(c.x) + std::fabs(c.y);
  for (const CentreClass& group : centres.classes) {
    const double dy = std::max(std::fabs(c.y - group.low_y), std::fabs(c.y - group.high_y));
    // Widened a little against the rounding of the bound itself; compared
    // squared: a difference dx in x can hold a risk above level only when
    // dx^2 * level <= spread^2.
    const double spread = dy * (own + group.most) * (1 + 1e-6);
    const double spread2 = spread * spread;
    double level = std::max(floor, risk);
    const auto within = [&](double dx) { return dx * dx * level <= spread2; };
    if ((group.low_x > c.x && !within(group.low_x - c.x)) || (group.high_x < c.x && !within(c.x - group.high_x))) {
      continue;
    }
    const std::vector<Point>& list = group.by_x;
    group.last_place = first_not_below(list, c.x, group.last_place);
    const auto split = list.begin() + static_cast<std::ptrdiff_t>(group.last_place);
    auto left = split;
    auto right = split;
    for (;;) {
      const bool more_left = left != list.begin() && within(c.x - (left - 1)->x);
      const bool more_right = right != list.end() && within(right->x - c.x);
      if (!more_left && !more_right) break;
      if (more_left && (!more_right || c.x - (left - 1)->x <= right->x - c.x)) {
        --left;
        risk = std::max(risk, cutting_risk(c, *left));
      } else {
        risk = std::max(risk, cutting_risk(c, *right));
        ++right;
      }
      level = std::max(level, risk);
      if (reaching_counts ? risk >= limit : risk > limit) return risk;
    }
  }
  return risk;
}

// The arcs drawn for one chord: their circles' centres lie on the chord's
// perpendicular bisector, the line through mid along unit (ux, uy); kept in
// order of their parameter t along it, centre = mid + t * (ux, uy).
struct LinedCentre {
  double t = 0;
  Point centre;
};

// Lined centres in order of t, with a gap where the last one went in: the
// copies of a chord go in alternately at the two ends of a run in the middle
// (one side's copies rising in t, the other's falling towards them), so the
// gap moves little, where a plain vector would move half of its entries on
// every insertion.
struct LinedRun {
  std::vector<LinedCentre> slots;  // entries [0, gap_begin) and [gap_end, size)
  std::size_t gap_begin = 0, gap_end = 0;

  std::size_t size() const { return slots.size() - (gap_end - gap_begin); }
  bool empty() const { return size() == 0; }
  const LinedCentre& operator[](std::size_t i) const { return slots[i < gap_begin ? i : i + (gap_end - gap_begin)]; }
  // The first place in [lo, hi) whose t is at least value (equal_counts)
  // or above it.
  std::size_t first_from(std::size_t lo, std::size_t hi, double value, bool equal_counts) const {
    while (lo < hi) {
      const std::size_t middle = lo + (hi - lo) / 2;
      const double t = (*this)[middle].t;
      if (equal_counts ? t < value : t <= value) {
        lo = middle + 1;
      } else {
        hi = middle;
      }
    }
    return lo;
  }
  void insert(std::size_t place, const LinedCentre& entry) {
    if (gap_begin == gap_end) {
      // Full: a new block with a gap as large as the entries at place.
      const std::size_t count = size();
      const std::size_t room = std::max<std::size_t>(count, 8);
      std::vector<LinedCentre> grown(count + room);
      for (std::size_t i = 0; i < count; ++i) grown[i < place ? i : i + room] = (*this)[i];
      slots = std::move(grown);
      gap_begin = place;
      gap_end = place + room;
    } else if (place < gap_begin) {
      std::move_backward(slots.begin() + static_cast<std::ptrdiff_t>(place),
                         slots.begin() + static_cast<std::ptrdiff_t>(gap_begin),
                         slots.begin() + static_cast<std::ptrdiff_t>(gap_end));
      gap_end -= gap_begin - place;
      gap_begin = place;
    } else if (place > gap_begin) {
      const std::size_t moved = place - gap_begin;
      std::move(slots.begin() + static_cast<std::ptrdiff_t>(gap_end),
                slots.begin() + static_cast<std::ptrdiff_t>(gap_end + moved),
                slots.begin() + static_cast<std::ptrdiff_t>(gap_begin));
      gap_begin += moved;
      gap_end += moved;
    }
    slots[gap_begin++] = entry;
  }
};
struct ChordArcs {
  int end_a = 0, end_b = 0;  // the chord's two vertices
  double mid_x = 0, mid_y = 0, ux = 0, uy = 0;
  double least_x = 0, most_x = 0;  // the range of the centres' x
  LinedRun by_t;  // t ascending
};

// How far a drawn centre may stand off its line: the rounding of its
// coordinates puts it at most 2.3e-13 off on 4950-edge tests; this allows
// thousands of times more.
constexpr double off_line = 1e-9;

// The largest cutting_risk of c with the centres in by_t[lo, hi), or some
// value at most floor when that largest is at most floor. Branch and bound
// over the order along the line: between two places on it the ratio dy/dx
// seen from c is a Moebius function of t, monotone on either side of the
// place level with c in x, so a run of centres not across that place has
// the ratio bounded by its two ends, and its size by its two ends (|x|+|y|
// is convex along the line); runs whose bound is at most floor are skipped.
double line_risk(const ChordArcs& arcs, const Point& c, std::size_t lo, std::size_t hi, double floor) {
  const auto direct = [&](std::size_t first, std::size_t last) {
    double risk = 0;
    for (std::size_t i = first; i < last; ++i) risk = std::max(risk, cutting_risk(c, arcs.by_t[i].centre));
    return risk;
  };
  if (hi - lo <= 4) return direct(lo, hi);
  const double t1 = arcs.by_t[lo].t, t2 = arcs.by_t[hi - 1].t;
  const double x1 = arcs.mid_x + t1 * arcs.ux, y1 = arcs.mid_y + t1 * arcs.uy;
  const double x2 = arcs.mid_x + t2 * arcs.ux, y2 = arcs.mid_y + t2 * arcs.uy;
  const double dx1 = c.x - x1, dx2 = c.x - x2;
  if ((dx1 > 0) != (dx2 > 0) || std::fabs(dx1) <= 4 * off_line || std::fabs(dx2) <= 4 * off_line) {
    // Across (or near) the place level with c: the centres beside that
    // place exactly, the runs on either side on their own.
    const double level = (c.x - arcs.mid_x) / arcs.ux;
    const std::size_t place = arcs.by_t.first_from(lo, hi, level, true);
    const std::size_t first = place >= lo + 2 ? place - 2 : lo;
    const std::size_t last = std::min(hi, std::max(place, first + 2) + 2);
    double risk = direct(first, last);
    risk = std::max(risk, line_risk(arcs, c, lo, first, std::max(risk, floor)));
    return std::max(risk, line_risk(arcs, c, last, hi, std::max(risk, floor)));
  }
  const double least_dx = std::min(std::fabs(dx1), std::fabs(dx2));
  const double ratio = std::max(std::fabs(c.y - y1) / std::fabs(dx1), std::fabs(c.y - y2) / std::fabs(dx2));
  const double seen = (ratio * least_dx + 2 * off_line) / (least_dx - 2 * off_line);
  const double size = std::fabs(c.x) + std::fabs(c.y) +
                      std::max(std::fabs(x1) + std::fabs(y1), std::fabs(x2) + std::fabs(y2)) + 2 * off_line;
  if (seen * seen * size * size * (1 + 1e-9) <= floor) return 0;
  const std::size_t half = lo + (hi - lo) / 2;
  const double risk = line_risk(arcs, c, lo, half, floor);
  return std::max(risk, line_risk(arcs, c, half, hi, std::max(risk, floor)));
}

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
  // The centres of the arcs drawn so far, by their vertices and all.
  std::vector<Centres> at_vertex(static_cast<std::size_t>(n) + 1);
  Centres everywhere;
  // The chords listed many times: their arcs kept apart, along their lines
  // of centres, where a run of them is bounded at once.
  constexpr int many_copies = 64;
  std::vector<ChordArcs> chord_arcs(embedding.edges.size());
  std::vector<int> lined_chords;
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
      // The exact midpoint of the two written ends, rounded as the checker
      // rounds their sum (off the grid; such points are few).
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
    // before it, else the first of least risk.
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
    // The largest risk of a position with the arcs drawn before: those at
    // its ends in full, the others counting less (only a risk of theirs
    // that is unbearable as such). Exact when unbearable, else at most the
    // bearable risk.
    const int chord = embedding.edge_of[k];
    // The risk with the arcs of one lined chord: all of them when it has
    // a common vertex with this arc, else those whose centres are close
    // enough in x for the risk to be unbearable (and that risk counts
    // less). Exact when above floor, else at most floor.
    const auto chord_risk = [&](const Point& centre, int other, double floor) {
      const ChordArcs& arcs = chord_arcs[static_cast<std::size_t>(other)];
      if (arcs.end_a == from || arcs.end_a == to || arcs.end_b == from || arcs.end_b == to) {
        return line_risk(arcs, centre, 0, arcs.by_t.size(), floor);
      }
      const double size = highest_centre + std::fabs(centre.x) + std::fabs(centre.y);
      const double reach = 2 * size * size / std::sqrt(bearable_far_risk);
      if (arcs.most_x < centre.x - reach || arcs.least_x > centre.x + reach) return 0.0;
      // The window of x as one of t along the chord's line (a little
      // wider, for the centres' rounding).
      const double t1 = (centre.x - reach - arcs.mid_x) / arcs.ux;
      const double t2 = (centre.x + reach - arcs.mid_x) / arcs.ux;
      const double slack = 1e-6 * (1 + std::fabs(t1) + std::fabs(t2));
      const std::size_t lo = arcs.by_t.first_from(0, arcs.by_t.size(), std::min(t1, t2) - slack, true);
      const std::size_t hi = arcs.by_t.first_from(lo, arcs.by_t.size(), std::max(t1, t2) + slack, true);
      constexpr double scale = bearable_risk / bearable_far_risk;
      return scale * line_risk(arcs, centre, lo, hi, floor / scale);
    };
    const auto lined_risk = [&](const Point& centre, double risk, double limit, bool reaching_counts) {
      for (const int other : lined_chords) {
        if (reaching_counts ? risk >= limit : risk > limit) return risk;
        risk = std::max(risk, chord_risk(centre, other, std::max(risk, bearable_risk)));
      }
      return risk;
    };
    const auto centres_risk = [&](const Point& centre, double limit, bool reaching_counts) {
      constexpr double scale = bearable_risk / bearable_far_risk;
      double risk = largest_risk(at_vertex[static_cast<std::size_t>(from)], centre, bearable_risk, limit, reaching_counts);
      if (reaching_counts ? risk >= limit : risk > limit) return risk;
      risk = std::max(risk, largest_risk(at_vertex[static_cast<std::size_t>(to)], centre, std::max(risk, bearable_risk),
                                         limit, reaching_counts));
      if (reaching_counts ? risk >= limit : risk > limit) return risk;
      // Exact above its floor: no limit through the scale's rounding.
      return std::max(risk, scale * largest_risk(everywhere, centre, std::max(risk, bearable_risk) / scale, 1e300, true));
    };
    const auto risk_of = [&](const Point& centre, double limit, bool reaching_counts) {
      return lined_risk(centre, centres_risk(centre, limit, reaching_counts), limit, reaching_counts);
    };
    Position chosen = position(0);
    const double first_risk = risk_of(chosen.centre, 1e300, true);
    if (first_risk > bearable_risk) {
      // The first bearable nudge, in order (a nudge is unbearable as soon
      // as one arc shows it).
      std::array<Position, 8> positions{};
      std::array<double, 8> at_least{};  // lower bounds of the risks
      positions[0] = chosen;
      bool bearable = false;
      for (std::size_t attempt = 1; attempt <= 7 && !bearable; ++attempt) {
        positions[attempt] = position(static_cast<int>(attempt));
        at_least[attempt] = risk_of(positions[attempt].centre, bearable_risk, false);
        if (at_least[attempt] <= bearable_risk) {
          chosen = positions[attempt];
          bearable = true;
        }
      }
      if (!bearable) {
        // None: the first of least risk, the nudges that look best tried
        // first, each given up once it cannot win.
        std::array<std::size_t, 7> order{1, 2, 3, 4, 5, 6, 7};
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return at_least[x] < at_least[y]; });
        std::size_t best = 0;
        double best_risk = first_risk;
        for (const std::size_t attempt : order) {
          const double bound = at_least[attempt];
          if (bound > best_risk || (bound == best_risk && attempt > best)) continue;
          // A later nudge must be less risky, an earlier one as risky.
          const bool later = attempt > best;
          const double risk = risk_of(positions[attempt].centre, best_risk, later);
          if (later ? risk < best_risk : risk <= best_risk) {
            best = attempt;
            best_risk = risk;
          }
        }
        chosen = positions[best];
      }
    }
    drawing.middles[static_cast<std::size_t>(k - 1)] = chosen.written;
    const Point chosen_centre = chosen.centre;
    highest_centre = std::max(highest_centre, std::fabs(chosen_centre.x) + std::fabs(chosen_centre.y));
    if (edge.copies <= many_copies) {
      add_centre(at_vertex[static_cast<std::size_t>(from)], chosen_centre);
      add_centre(at_vertex[static_cast<std::size_t>(to)], chosen_centre);
      add_centre(everywhere, chosen_centre);
      continue;
    }
    ChordArcs& arcs = chord_arcs[static_cast<std::size_t>(chord)];
    if (arcs.by_t.empty()) {
      arcs.mid_x = static_cast<double>((p.x + q.x) / 2);
      arcs.mid_y = static_cast<double>((p.y + q.y) / 2);
      arcs.ux = static_cast<double>(nx);
      arcs.uy = static_cast<double>(ny);
      arcs.end_a = from;
      arcs.end_b = to;
      arcs.least_x = arcs.most_x = chosen_centre.x;
      lined_chords.push_back(chord);
    }
    const double t = (chosen_centre.x - arcs.mid_x) * arcs.ux + (chosen_centre.y - arcs.mid_y) * arcs.uy;
    arcs.by_t.insert(arcs.by_t.first_from(0, arcs.by_t.size(), t, false), {t, chosen_centre});
    arcs.least_x = std::min(arcs.least_x, chosen_centre.x);
    arcs.most_x = std::max(arcs.most_x, chosen_centre.x);
  }
  return drawing;
}

}  // namespace arc_solver
