#include "exact_judgement.h"

#include <CGAL/Exact_circular_kernel_2.h>
#include <CGAL/intersections.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "judge/validation.h"

namespace arc_exact {

namespace {

using K = CGAL::Exact_circular_kernel_2;
using FT = K::FT;
using ExactPoint = K::Point_2;
using ArcPoint = K::Circular_arc_point_2;
using Circle = K::Circle_2;
using Arc = K::Circular_arc_2;
using LineArc = K::Line_arc_2;

enum class Shape { segment, arc, point };

// One edge as an exact curve, with its box for the prefilter.
struct ExactEdge {
    Shape shape = Shape::point;
    int from = 0;
    int to = 0;
    std::optional<LineArc> segment;
    std::optional<Arc> arc;
    CGAL::Bbox_2 box;
    // The same in doubles, for a filter with a wide margin: the ends, and
    // for an arc its circle and the side of its chord it lies on.
    double ax = 0, ay = 0, bx = 0, by = 0;
    double cx = 0, cy = 0, r = 0;
    double side = 0;  // +1 or -1: the sign of the arc's points in chord_side
    double scale = 0;  // the largest magnitude of the numbers above
    // The box in the drawing's own coordinates (box is in the scaled frame).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

const FT& tolerance() {
    static const FT value = FT(1) / FT(1000000);
    return value;
}

// The exact shapes are built in the drawing scaled by a power of two (which
// changes no meeting and is exact), so that the largest coordinate is about
// 1 and no value CGAL turns into a double for a meeting point can leave the
// double range: a point is the scaled value times 2^exponent.
struct Frame {
    FT factor = FT(1);
    int exponent = 0;
};

Frame frame_of(const arc::Problem& problem, const arc::Drawing& drawing) {
    double largest = 0;
    for (int v = 1; v <= problem.vertex_count; ++v) {
        largest = std::max({largest, std::fabs(drawing.vertex_x[v].value()), std::fabs(drawing.vertex_y[v].value())});
    }
    for (int k = 1; k <= problem.edge_count; ++k) {
        largest = std::max({largest, std::fabs(drawing.edge_mid_x[k].value()), std::fabs(drawing.edge_mid_y[k].value())});
    }
    Frame frame;
    if (!(largest > 0) || !std::isfinite(largest)) return frame;
    std::frexp(largest, &frame.exponent);
    // 2^-exponent in two halves: for subnormal coordinates it is beyond the double range.
    const int half = frame.exponent / 2;
    frame.factor = FT(std::ldexp(1.0, -half)) * FT(std::ldexp(1.0, half - frame.exponent));
    return frame;
}

// The doubles as the exact rationals they are, scaled.
ExactPoint vertex_point(const arc::Drawing& d, int v, const Frame& frame = Frame{}) {
    return ExactPoint(FT(d.vertex_x[v].value()) * frame.factor, FT(d.vertex_y[v].value()) * frame.factor);
}

ExactPoint mid_point(const arc::Drawing& d, int k, const Frame& frame = Frame{}) {
    return ExactPoint(FT(d.edge_mid_x[k].value()) * frame.factor, FT(d.edge_mid_y[k].value()) * frame.factor);
}

// The arc from a through m to b: CGAL's arcs run counter-clockwise, so an arc
// that turns clockwise at m is the one from b to a.
Arc arc_through(const ExactPoint& a, const ExactPoint& m, const ExactPoint& b) {
    const Circle circle(a, m, b);
    if (CGAL::orientation(a, m, b) == CGAL::LEFT_TURN) return Arc(circle, ArcPoint(a), ArcPoint(b));
    return Arc(circle, ArcPoint(b), ArcPoint(a));
}

// The shape the checker draws for edge k, exactly; the flat-arc count of
// judgement grows for an arc whose three points are collinear.
ExactEdge exact_edge(const arc::Problem& problem, const arc::Drawing& drawing, int k, const Frame& frame,
                     ExactJudgement& judgement) {
    ExactEdge e;
    e.from = problem.edge_from[k];
    e.to = problem.edge_to[k];
    const ExactPoint a = vertex_point(drawing, e.from, frame);
    const ExactPoint b = vertex_point(drawing, e.to, frame);
    if (a == b) {
        ++judgement.point_edges;
        e.shape = Shape::point;
        e.box = a.bbox();
        return e;
    }
    bool straight = drawing.edge_straight[k] != 0;
    if (!straight) {
        const ExactPoint m = mid_point(drawing, k, frame);
        if (CGAL::collinear(a, m, b)) {
            if (judgement.flat_arcs++ == 0) judgement.first_flat_arc = k;
            straight = true;
        } else {
            e.shape = Shape::arc;
            e.arc = arc_through(a, m, b);
            // Exactly, so that the side of an arc whose middle point is all
            // but on its chord is never taken wrong: left of the chord when
            // the turn at m is clockwise.
            e.side = CGAL::orientation(a, m, b) == CGAL::LEFT_TURN ? -1 : 1;
            e.box = e.arc->bbox();
            return e;
        }
    }
    e.shape = Shape::segment;
    e.segment = LineArc(a, b);
    e.box = e.segment->bbox();
    return e;
}

// The signed distance of (x, y) from the line of e's chord, positive to its left.
double chord_side(const ExactEdge& e, double x, double y) {
    const double dx = e.bx - e.ax, dy = e.by - e.ay;
    return (dx * (y - e.ay) - dy * (x - e.ax)) / std::hypot(dx, dy);
}

void add_approximation(ExactEdge& e, const arc::Drawing& drawing, const Frame& frame) {
    e.x0 = std::ldexp(e.box.xmin(), frame.exponent);
    e.x1 = std::ldexp(e.box.xmax(), frame.exponent);
    e.y0 = std::ldexp(e.box.ymin(), frame.exponent);
    e.y1 = std::ldexp(e.box.ymax(), frame.exponent);
    e.ax = drawing.vertex_x[e.from].value();
    e.ay = drawing.vertex_y[e.from].value();
    e.bx = drawing.vertex_x[e.to].value();
    e.by = drawing.vertex_y[e.to].value();
    e.scale = std::max({std::fabs(e.ax), std::fabs(e.ay), std::fabs(e.bx), std::fabs(e.by)});
    if (e.shape != Shape::arc) return;
    const Circle& circle = e.arc->supporting_circle();
    e.cx = CGAL::to_double(circle.center().x() / frame.factor);
    e.cy = CGAL::to_double(circle.center().y() / frame.factor);
    e.r = std::sqrt(CGAL::to_double(circle.squared_radius() / (frame.factor * frame.factor)));
    e.scale = std::max({e.scale, std::fabs(e.cx), std::fabs(e.cy), e.r});
}

// Where a candidate point lies against an edge, with the margin: surely off
// it, surely on it, or too close to tell.
enum class Place { off, on, unsure };

Place place_on_arc(const ExactEdge& e, double x, double y, double margin) {
    const double s = e.side * chord_side(e, x, y);
    return s < -margin ? Place::off : s > margin ? Place::on : Place::unsure;
}

// Points of the segment from a with direction d at parameter t.
Place place_on_segment(double t, double length, double margin) {
    const double m = margin / length;
    return (t < -m || t > 1 + m) ? Place::off : (t > m && t < 1 - m) ? Place::on : Place::unsure;
}

// Whether the filter in doubles shows that two edges meet nowhere but at
// shared end vertices. Every test keeps a margin of 1e-9 of the largest
// magnitude involved, millions of times the rounding of the doubles, so a
// pair it lets through may still not meet, but a pair it stops never does:
// those are decided exactly.
bool surely_apart(const ExactEdge& e, const ExactEdge& f, int shared_count, int shared_vertex,
                  const arc::Drawing& drawing) {
    // Beyond the double range (circles of enormous radius) nothing is sure.
    if (!std::isfinite(e.scale) || !std::isfinite(f.scale)) return false;
    const double margin = 1e-9 * std::max({e.scale, f.scale, 1e-300});
    if (e.shape == Shape::segment && f.shape == Shape::segment) {
        if (shared_count == 2) return false;
        const double f1 = chord_side(e, f.ax, f.ay), f2 = chord_side(e, f.bx, f.by);
        if (shared_count == 1) {
            // Apart unless along one line.
            const double other = (f.from == shared_vertex) ? f2 : f1;
            return std::fabs(other) > margin;
        }
        if ((f1 > margin && f2 > margin) || (f1 < -margin && f2 < -margin)) return true;
        const double e1 = chord_side(f, e.ax, e.ay), e2 = chord_side(f, e.bx, e.by);
        return (e1 > margin && e2 > margin) || (e1 < -margin && e2 < -margin);
    }
    // An arc lies strictly on its middle point's side of its chord's line:
    // a curve whose box lies beyond that line by the margin misses it.
    auto beyond_chord = [margin](const ExactEdge& arc_edge, const ExactEdge& other) {
        if (arc_edge.shape != Shape::arc) return false;
        for (double x : {other.x0, other.x1}) {
            for (double y : {other.y0, other.y1}) {
                if (place_on_arc(arc_edge, x, y, margin) != Place::off) return false;
            }
        }
        return true;
    };
    if (beyond_chord(e, f) || beyond_chord(f, e)) return true;
    if (e.shape == Shape::arc && f.shape == Shape::arc) {
        const double d = std::hypot(f.cx - e.cx, f.cy - e.cy);
        if (d > e.r + f.r + margin || d < std::fabs(e.r - f.r) - margin) return true;
        if (d <= margin) return false;  // one circle, or nearly
        // Two circles through both shared ends meet only there.
        if (shared_count == 2) return true;
        // Nearly concentric circles put their common points poorly: exactly.
        if (d < 1e-4 * std::max(e.scale, f.scale)) return false;
        const double ux = (f.cx - e.cx) / d, uy = (f.cy - e.cy) / d;
        std::vector<std::pair<double, double>> points;
        if (shared_count == 1) {
            // The other common point: the shared vertex mirrored in the line of the centres.
            const double vx = drawing.vertex_x[shared_vertex].value(), vy = drawing.vertex_y[shared_vertex].value();
            const double along = (vx - e.cx) * ux + (vy - e.cy) * uy;
            const double fx = e.cx + along * ux, fy = e.cy + along * uy;
            const double wx = 2 * fx - vx, wy = 2 * fy - vy;
            if (std::hypot(wx - vx, wy - vy) <= margin) return false;
            points.emplace_back(wx, wy);
        } else {
            // The two common points from a, along the line of the centres,
            // and h across it, h from its factors. Each value formed here is
            // within eps of the scale (eps a hundred times the rounding of
            // one operation); from that, a bound on the error of the points,
            // which must stay well within the margin, else exactly.
            const double scale = std::max(e.scale, f.scale);
            const double outer = e.r + f.r - d;
            const double inner = d - std::fabs(e.r - f.r);
            if (!(outer > 0) || !(inner > 0)) return false;
            const double a = (d * d + e.r * e.r - f.r * f.r) / (2 * d);
            const double h = std::sqrt(outer * (e.r + f.r + d) * inner * (d + std::fabs(e.r - f.r))) / (2 * d);
            constexpr double eps = 1e-14;
            const double h_error = h * eps * scale * (1.5 / outer + 1.5 / inner + 4 / d);
            const double a_error = (2 * eps * scale * (d + e.r + f.r) + eps * (d * d + e.r * e.r + f.r * f.r)) / (2 * d) +
                                   std::fabs(a) * eps * scale / d;
            const double point_error = eps * scale + a_error + h_error + (std::fabs(a) + h) * 2 * eps * scale / d;
            if (!(point_error < 0.01 * margin)) return false;
            const double px = e.cx + a * ux, py = e.cy + a * uy;
            points.emplace_back(px - h * uy, py + h * ux);
            points.emplace_back(px + h * uy, py - h * ux);
        }
        for (const auto& [x, y] : points) {
            if (place_on_arc(e, x, y, margin) != Place::off && place_on_arc(f, x, y, margin) != Place::off) return false;
        }
        return true;
    }
    const ExactEdge& s = e.shape == Shape::segment ? e : f;
    const ExactEdge& c = e.shape == Shape::segment ? f : e;
    // The line through both ends of the arc's chord meets its circle there only.
    if (shared_count == 2) return true;
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double along = (c.cx - s.ax) * ux + (c.cy - s.ay) * uy;
    const double footx = s.ax + along * ux, footy = s.ay + along * uy;
    const double off = std::hypot(c.cx - footx, c.cy - footy);
    if (off > c.r + margin) return true;
    if (std::fabs(off - c.r) <= margin) return false;
    std::vector<double> ts;
    if (shared_count == 1) {
        // From the shared end, the line leaves the circle at the second root.
        const bool from_a = s.from == shared_vertex;
        const double t_v = from_a ? 0 : len;
        const double second = 2 * along - t_v;
        if (std::fabs(second - t_v) <= margin) return false;
        ts.push_back(second / len);
    } else {
        const double h = std::sqrt(std::max(0.0, c.r * c.r - off * off));
        ts.push_back((along - h) / len);
        ts.push_back((along + h) / len);
    }
    for (double t : ts) {
        if (place_on_segment(t, len, margin) == Place::off) continue;
        if (place_on_arc(c, s.ax + t * dx, s.ay + t * dy, margin) == Place::off) continue;
        return false;
    }
    return true;
}

// The first common point of two edges that is not an end vertex of both.
struct PairMeeting {
    Meeting kind = Meeting::none;
    double x = 0;
    double y = 0;
};

std::size_t bits(const FT& q) {
    return mpz_sizeinbase(mpq_numref(q.mpq()), 2) + mpz_sizeinbase(mpq_denref(q.mpq()), 2);
}

// A coordinate of a common point, a0 + a1 times the square root of r, as
// the double nearest it times 2^exponent. CGAL's own conversion works term
// by term in doubles, and for a circle of enormous radius (an arc whose
// middle point is nearly on its chord) the terms overflow and cancel; here
// they are summed in MPFR with precision to spare for the cancellation.
double coordinate(const K::Root_of_2& v, int exponent) {
    const std::size_t size = bits(v.a0()) + (v.is_extended() ? bits(v.a1()) + bits(v.root()) : 0);
    const auto precision = static_cast<mpfr_prec_t>(2 * size + 128);
    mpfr_t value, term;
    mpfr_init2(value, precision);
    mpfr_init2(term, precision);
    mpfr_set_q(value, v.a0().mpq(), MPFR_RNDN);
    if (v.is_extended()) {
        mpfr_set_q(term, v.root().mpq(), MPFR_RNDN);
        mpfr_sqrt(term, term, MPFR_RNDN);
        mpfr_t factor;
        mpfr_init2(factor, precision);
        mpfr_set_q(factor, v.a1().mpq(), MPFR_RNDN);
        mpfr_mul(term, term, factor, MPFR_RNDN);
        mpfr_add(value, value, term, MPFR_RNDN);
        mpfr_clear(factor);
    }
    mpfr_mul_2si(value, value, exponent, MPFR_RNDN);
    const double d = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(term);
    mpfr_clear(value);
    return d;
}

// A piece shared by two curves (an overlap), or a common point with its
// multiplicity, as CGAL reports them.
struct ResultVisitor {
    const std::vector<ArcPoint>& shared;
    // The four ends, exact and as the doubles read.
    const std::vector<ArcPoint>& ends;
    const std::vector<std::pair<double, double>>& end_doubles;
    int exponent;
    PairMeeting& found;

    bool operator()(const std::pair<ArcPoint, unsigned>& p) const {
        for (const ArcPoint& s : shared) {
            if (p.first == s) return false;
        }
        found.x = coordinate(p.first.x(), exponent);
        found.y = coordinate(p.first.y(), exponent);
        found.kind = p.second > 1 ? Meeting::touching : Meeting::crossing;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (p.first == ends[i]) {
                found.kind = Meeting::end_on_edge;
                found.x = end_doubles[i].first;
                found.y = end_doubles[i].second;
            }
        }
        return true;
    }
    template <class Piece>
    bool operator()(const Piece& piece) const {
        found.kind = Meeting::overlap;
        found.x = coordinate(piece.source().x(), exponent);
        found.y = coordinate(piece.source().y(), exponent);
        return true;
    }
};

template <class A, class B>
PairMeeting curves_meet(const A& a, const B& b, const std::vector<ArcPoint>& shared, const std::vector<ArcPoint>& ends,
                        const std::vector<std::pair<double, double>>& end_doubles, int exponent) {
    using Result = typename CGAL::CK2_Intersection_traits<K, A, B>::type;
    std::vector<Result> results;
    CGAL::intersection(a, b, std::back_inserter(results));
    PairMeeting found;
    const ResultVisitor visitor{shared, ends, end_doubles, exponent, found};
    for (const Result& r : results) {
        if (boost::apply_visitor(visitor, r)) return found;
    }
    return PairMeeting{};
}

PairMeeting edges_meet(const ExactEdge& e, const ExactEdge& f, const arc::Drawing& drawing, const Frame& frame) {
    if (e.shape == Shape::point || f.shape == Shape::point) return PairMeeting{};
    std::vector<ArcPoint> shared;
    std::vector<ArcPoint> ends;
    std::vector<std::pair<double, double>> at;
    for (int v : {e.from, e.to, f.from, f.to}) {
        ends.emplace_back(vertex_point(drawing, v, frame));
        at.emplace_back(drawing.vertex_x[v].value(), drawing.vertex_y[v].value());
    }
    for (int v : {e.from, e.to}) {
        if (v == f.from || v == f.to) shared.emplace_back(vertex_point(drawing, v, frame));
    }
    const int x = frame.exponent;
    if (e.shape == Shape::segment && f.shape == Shape::segment) {
        return curves_meet(*e.segment, *f.segment, shared, ends, at, x);
    }
    if (e.shape == Shape::segment) return curves_meet(*e.segment, *f.arc, shared, ends, at, x);
    if (f.shape == Shape::segment) return curves_meet(*e.arc, *f.segment, shared, ends, at, x);
    return curves_meet(*e.arc, *f.arc, shared, ends, at, x);
}

void judge_middle_points(const arc::Problem& problem, const arc::Drawing& drawing, ExactJudgement& j) {
    for (int k = 1; k <= problem.edge_count; ++k) {
        const ExactPoint a = vertex_point(drawing, problem.edge_from[k]);
        const ExactPoint b = vertex_point(drawing, problem.edge_to[k]);
        const ExactPoint m = mid_point(drawing, k);
        const FT d1 = CGAL::squared_distance(a, m);
        const FT d2 = CGAL::squared_distance(b, m);
        const FT difference = CGAL::abs(d1 - d2);
        const FT sum = d1 + d2;
        if (difference == 0) ++j.equidistant_edges;
        const double deviation = sum == 0 ? 0.0 : CGAL::to_double(difference / sum);
        if (deviation > j.worst_middle_deviation) {
            j.worst_middle_deviation = deviation;
            j.worst_middle_edge = k;
        }
        if (j.middle_point_fault == 0 && difference > tolerance() * sum) {
            j.middle_point_fault = k;
            j.middle_point_fault_deviation = deviation;
        }
    }
}

void judge_vertices(const arc::Problem& problem, const arc::Drawing& drawing, ExactJudgement& j) {
    for (int u = 1; u < problem.vertex_count; ++u) {
        for (int v = u + 1; v <= problem.vertex_count; ++v) {
            const FT apart = CGAL::abs(FT(drawing.vertex_x[u].value()) - FT(drawing.vertex_x[v].value())) +
                             CGAL::abs(FT(drawing.vertex_y[u].value()) - FT(drawing.vertex_y[v].value()));
            if (j.close_vertex_1 == 0 && apart < tolerance()) {
                j.close_vertex_1 = u;
                j.close_vertex_2 = v;
            }
            if (j.same_vertex_1 == 0 && apart == 0) {
                j.same_vertex_1 = u;
                j.same_vertex_2 = v;
            }
        }
    }
}

// Distances in long double, every point taken relative to one origin of the
// drawing by exact subtraction first, so that far drawings keep their digits.
struct Plane {
    ExactPoint origin;
    long double x(const FT& v) const { return static_cast<long double>(CGAL::to_double(v - origin.x())); }
    long double y(const FT& v) const { return static_cast<long double>(CGAL::to_double(v - origin.y())); }
};

struct P2 {
    long double x = 0;
    long double y = 0;
};

P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator*(long double s, P2 a) { return {s * a.x, s * a.y}; }
long double dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
long double cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
long double length(P2 a) { return std::hypot(a.x, a.y); }

// An edge for distances: its ends and, for an arc, its circle and middle point.
struct Curve {
    P2 a;
    P2 b;
    bool arc = false;
    P2 centre;
    long double radius = 0;
    P2 mid;
};

bool on_arc(const Curve& c, P2 p) { return cross(c.b - c.a, p - c.a) * cross(c.b - c.a, c.mid - c.a) > 0; }

long double point_to_segment(P2 p, P2 a, P2 b) {
    const P2 d = b - a;
    const long double len2 = dot(d, d);
    long double t = len2 == 0 ? 0 : dot(p - a, d) / len2;
    t = std::clamp(t, 0.0L, 1.0L);
    return length(p - (a + t * d));
}

long double point_to_curve(P2 p, const Curve& c) {
    if (!c.arc) return point_to_segment(p, c.a, c.b);
    long double best = std::min(length(p - c.a), length(p - c.b));
    const P2 off = p - c.centre;
    const long double r = length(off);
    if (r > 0) {
        const P2 nearest = c.centre + (c.radius / r) * off;
        if (on_arc(c, nearest)) best = std::min(best, std::fabs(r - c.radius));
    }
    return best;
}

// The points of c that may be closest to d beyond the ends: for an arc, the
// points of its circle on the line to d's centre or nearest d's line.
std::vector<P2> inner_candidates(const Curve& c, const Curve& d) {
    std::vector<P2> points;
    if (!c.arc) return points;
    P2 towards;
    if (d.arc) {
        towards = d.centre - c.centre;
    } else {
        const P2 dir = d.b - d.a;
        const long double len2 = dot(dir, dir);
        if (len2 == 0) return points;
        towards = (d.a + (dot(c.centre - d.a, dir) / len2) * dir) - c.centre;
    }
    const long double len = length(towards);
    if (len == 0) return points;
    for (long double sign : {1.0L, -1.0L}) {
        const P2 p = c.centre + (sign * c.radius / len) * towards;
        if (on_arc(c, p)) points.push_back(p);
    }
    return points;
}

Curve curve_of(const ExactEdge& e, const arc::Drawing& drawing, int k, const Frame& frame, const Plane& plane) {
    Curve c;
    const ExactPoint a = vertex_point(drawing, e.from);
    const ExactPoint b = vertex_point(drawing, e.to);
    c.a = {plane.x(a.x()), plane.y(a.y())};
    c.b = {plane.x(b.x()), plane.y(b.y())};
    if (e.shape == Shape::arc) {
        c.arc = true;
        const Circle& circle = e.arc->supporting_circle();
        c.centre = {plane.x(circle.center().x() / frame.factor), plane.y(circle.center().y() / frame.factor)};
        c.radius = std::sqrt(
            static_cast<long double>(CGAL::to_double(circle.squared_radius() / (frame.factor * frame.factor))));
        const ExactPoint m = mid_point(drawing, k);
        c.mid = {plane.x(m.x()), plane.y(m.y())};
    }
    return c;
}

std::string number_text(double v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// The shortest decimal that reads back as v: a point far out keeps its digits.
std::string exact_text(double v) {
    char buffer[48];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return buffer;
}

std::string point_text(double x, double y) { return "(" + exact_text(x) + ", " + exact_text(y) + ")"; }

const char* meeting_words(Meeting m) {
    switch (m) {
        case Meeting::crossing: return "cross";
        case Meeting::touching: return "touch";
        case Meeting::end_on_edge: return "meet where an end vertex of one lies on the other";
        case Meeting::overlap: return "overlap along one line or circle";
        case Meeting::none: break;
    }
    return "do not meet";
}

const char* meeting_words_ru(Meeting m) {
    switch (m) {
        case Meeting::crossing: return "пересекаются";
        case Meeting::touching: return "касаются";
        case Meeting::end_on_edge: return "встречаются: конец одного лежит на другом";
        case Meeting::overlap: return "накладываются";
        case Meeting::none: break;
    }
    return "не встречаются";
}

// Where the meeting point lies against what the checker's tolerances need,
// for each edge of the pair: an arc's side product (its chord's unnormalised
// line value at the point times that at the middle point, which the checker
// requires above 1e-6), a segment's parameter (required inside 1e-6..0.999999).
std::string tolerance_notes(const arc::Problem& problem, const arc::Drawing& drawing, int k, double x, double y,
                            bool& inside) {
    const double ax = drawing.vertex_x[problem.edge_from[k]].value(), ay = drawing.vertex_y[problem.edge_from[k]].value();
    const double bx = drawing.vertex_x[problem.edge_to[k]].value(), by = drawing.vertex_y[problem.edge_to[k]].value();
    const long double dx = static_cast<long double>(bx) - ax, dy = static_cast<long double>(by) - ay;
    if (drawing.edge_straight[k]) {
        const long double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        const bool in_range = t > 1e-6L && t < 0.999999L;
        inside = inside || !in_range;
        return "on edge " + std::to_string(k) + " at parameter " + number_text(static_cast<double>(t)) +
               (in_range ? "" : ", outside the checker's range 1e-06..0.999999");
    }
    const double mx = drawing.edge_mid_x[k].value(), my = drawing.edge_mid_y[k].value();
    const long double at_point = dx * (y - ay) - dy * (x - ax);
    const long double at_mid = dx * (my - ay) - dy * (mx - ax);
    const double product = static_cast<double>(at_point * at_mid);
    inside = inside || !(product > 1e-6);
    return "side product of edge " + std::to_string(k) + " " + number_text(product) +
           (product > 1e-6 ? "" : ", not above the checker's 1e-06");
}

std::string pair_text(int i, int j) { return std::to_string(i) + " and " + std::to_string(j); }
std::string pair_text_ru(int i, int j) { return std::to_string(i) + " и " + std::to_string(j); }

}  // namespace

ExactJudgement judge_exactly(const arc::Problem& problem, const arc::Drawing& drawing, bool filtered) {
    ExactJudgement j;
    j.judged = true;
    judge_middle_points(problem, drawing, j);
    judge_vertices(problem, drawing, j);

    const Frame frame = frame_of(problem, drawing);
    std::vector<ExactEdge> edges(static_cast<std::size_t>(problem.edge_count) + 1);
    for (int k = 1; k <= problem.edge_count; ++k) {
        edges[k] = exact_edge(problem, drawing, k, frame, j);
        add_approximation(edges[k], drawing, frame);
    }
    // Every pair in (i, j) order; a pair whose boxes (which hold the exact
    // curves) are apart cannot meet.
    for (int a = 1; a < problem.edge_count; ++a) {
        const CGAL::Bbox_2& box = edges[a].box;
        for (int b = a + 1; b <= problem.edge_count; ++b) {
            if (!CGAL::do_overlap(box, edges[b].box)) continue;
            const ExactEdge& e = edges[a];
            const ExactEdge& f = edges[b];
            if (e.shape == Shape::point || f.shape == Shape::point) continue;
            int shared_count = 0, shared_vertex = 0;
            for (int v : {e.from, e.to}) {
                if (v == f.from || v == f.to) {
                    ++shared_count;
                    shared_vertex = v;
                }
            }
            if (filtered && surely_apart(e, f, shared_count, shared_vertex, drawing)) continue;
            ++j.pairs_exact;
            const PairMeeting found = edges_meet(edges[a], edges[b], drawing, frame);
            if (found.kind != Meeting::none) {
                j.meeting_1 = a;
                j.meeting_2 = b;
                j.meeting = found.kind;
                j.meeting_x = found.x;
                j.meeting_y = found.y;
                j.meeting_vertex_distance = INFINITY;
                for (int v : {e.from, e.to, f.from, f.to}) {
                    const double apart = std::fabs(found.x - drawing.vertex_x[v].value()) +
                                         std::fabs(found.y - drawing.vertex_y[v].value());
                    if (apart < j.meeting_vertex_distance) {
                        j.meeting_vertex_distance = apart;
                        j.meeting_vertex = v;
                    }
                }
                return j;
            }
        }
    }
    return j;
}

double edge_distance(const arc::Problem& problem, const arc::Drawing& drawing, int i, int j) {
    ExactJudgement scratch;
    const Frame frame = frame_of(problem, drawing);
    const ExactEdge e = exact_edge(problem, drawing, i, frame, scratch);
    const ExactEdge f = exact_edge(problem, drawing, j, frame, scratch);
    const Plane plane{vertex_point(drawing, e.from)};
    const Curve c = curve_of(e, drawing, i, frame, plane);
    const Curve d = curve_of(f, drawing, j, frame, plane);
    long double best = std::min({point_to_curve(c.a, d), point_to_curve(c.b, d), point_to_curve(d.a, c),
                                 point_to_curve(d.b, c)});
    for (P2 p : inner_candidates(c, d)) best = std::min(best, point_to_curve(p, d));
    for (P2 p : inner_candidates(d, c)) best = std::min(best, point_to_curve(p, c));
    return static_cast<double>(best);
}

double point_edge_distance(const arc::Problem& problem, const arc::Drawing& drawing, int k, double x, double y) {
    // A point the checker's rounding sent beyond the double range is no rational.
    if (!std::isfinite(x) || !std::isfinite(y)) return INFINITY;
    ExactJudgement scratch;
    const Frame frame = frame_of(problem, drawing);
    const ExactEdge e = exact_edge(problem, drawing, k, frame, scratch);
    const Plane plane{vertex_point(drawing, e.from)};
    const FT px = FT(x), py = FT(y);
    return static_cast<double>(point_to_curve(P2{plane.x(px), plane.y(py)}, curve_of(e, drawing, k, frame, plane)));
}

// Why the checker's crossing of a pair that does not meet is none: how far
// the point it found lies from each exact edge and from the nearest end
// vertex, and how far apart the edges are when they share no end.
std::string unmet_crossing(const arc::Problem& problem, const arc::Drawing& drawing, int i, int j, std::string& caption) {
    std::string words;
    const arc::PairTest test = arc::edges_cross(problem, drawing, i, j);
    const bool has_point = test.crossing_point >= 0 && test.crossing_point < test.point_count;
    if (has_point && !(std::isfinite(test.points[test.crossing_point].x.value()) &&
                       std::isfinite(test.points[test.crossing_point].y.value()))) {
        words += "; the checker's crossing point is no finite number";
        caption += "; точка пересечения проверки — не конечное число";
    } else if (has_point) {
        const double x = test.points[test.crossing_point].x.value();
        const double y = test.points[test.crossing_point].y.value();
        words += "; the checker's crossing point " + point_text(x, y) + " lies " +
                 number_text(point_edge_distance(problem, drawing, i, x, y)) + " from edge " + std::to_string(i) +
                 " and " + number_text(point_edge_distance(problem, drawing, j, x, y)) + " from edge " +
                 std::to_string(j);
        int nearest = 0;
        double apart = INFINITY;
        for (int v : {problem.edge_from[i], problem.edge_to[i], problem.edge_from[j], problem.edge_to[j]}) {
            const double d = std::fabs(x - drawing.vertex_x[v].value()) + std::fabs(y - drawing.vertex_y[v].value());
            if (d < apart) {
                apart = d;
                nearest = v;
            }
        }
        words += ", and " + number_text(apart) + " from vertex " + std::to_string(nearest) +
                 " in the sum of the coordinate differences (the checker leaves out points closer than 1e-06)";
        caption += "; точка пересечения проверки в " + number_text(apart) + " от вершины " + std::to_string(nearest);
    }
    const bool shared = problem.edge_from[i] == problem.edge_from[j] || problem.edge_from[i] == problem.edge_to[j] ||
                        problem.edge_to[i] == problem.edge_from[j] || problem.edge_to[i] == problem.edge_to[j];
    if (!shared) {
        const double apart = edge_distance(problem, drawing, i, j);
        words += "; the edges are " + number_text(apart) + " apart at the closest found (" + number_text(apart / 1e-6) +
                 " times 1e-06)";
        caption += "; рёбра отстоят на " + number_text(apart);
    }
    return words;
}

ExactOpinion exact_opinion(const arc::ArcCheck& check) {
    ExactOpinion o;
    if (!check.drawing_read || check.drawing.failure) {
        o.report = "exact: agrees\nno drawing to judge: the checker's verdict came before a whole drawing was read\n";
        return o;
    }
    const arc::Problem& problem = check.problem.problem;
    const arc::Drawing& drawing = check.drawing.drawing;
    o.exact = judge_exactly(problem, drawing);
    const ExactJudgement& x = o.exact;
    const arc::Judgement& model = check.judgement;

    std::string findings;
    // Whether the first meeting lies inside one of the checker's tolerances.
    bool within_tolerance = false;
    // Middle points.
    findings += "middle points: " + std::to_string(x.equidistant_edges) + " of " + std::to_string(problem.edge_count) +
                " exactly halfway between their ends";
    if (x.worst_middle_edge != 0) {
        findings += "; the largest difference of the squared distances is " + number_text(x.worst_middle_deviation) +
                    " of their sum (edge " + std::to_string(x.worst_middle_edge) + "), the tolerance 1e-06";
    }
    findings += "\n";
    if (x.middle_point_fault != 0) {
        findings += "the first middle point beyond the tolerance is that of edge " + std::to_string(x.middle_point_fault) +
                    " (" + number_text(x.middle_point_fault_deviation / 1e-6) + " times the tolerance)\n";
    }
    // Vertices.
    if (x.same_vertex_1 != 0) {
        findings += "vertices " + pair_text(x.same_vertex_1, x.same_vertex_2) + " coincide exactly\n";
    } else {
        findings += "no two vertices coincide exactly\n";
    }
    if (x.close_vertex_1 != 0 && (x.close_vertex_1 != x.same_vertex_1 || x.close_vertex_2 != x.same_vertex_2)) {
        findings += "vertices " + pair_text(x.close_vertex_1, x.close_vertex_2) +
                    " are the first pair closer than the tolerance 1e-06\n";
    }
    if (x.flat_arcs != 0) {
        findings += std::to_string(x.flat_arcs) + " arc(s) with the middle point exactly on the chord's line, taken as "
                    "the chord (the first: edge " + std::to_string(x.first_flat_arc) + ")\n";
    }
    // Edges.
    if (x.meeting_1 != 0) {
        findings += "edges " + pair_text(x.meeting_1, x.meeting_2) + " are the first pair that meet: they " +
                    meeting_words(x.meeting);
        if (x.meeting == Meeting::overlap) {
            findings += ", from " + point_text(x.meeting_x, x.meeting_y) + " on";
            if (drawing.edge_straight[x.meeting_1] && drawing.edge_straight[x.meeting_2]) {
                findings += " (the checker counts two segments along one line only when each sticks out beyond the "
                            "other by more than 1e-06)";
            }
            findings += "\n";
        } else {
            findings += " at " + point_text(x.meeting_x, x.meeting_y) + ", " + number_text(x.meeting_vertex_distance) +
                        " from vertex " + std::to_string(x.meeting_vertex) + " in the sum of the coordinate differences" +
                        (x.meeting_vertex_distance < 1e-6 ? ", within the checker's tolerance 1e-06 of it" : "") + "\n";
        }
        if (x.meeting != Meeting::overlap) {
            findings += "at that point: " +
                        tolerance_notes(problem, drawing, x.meeting_1, x.meeting_x, x.meeting_y, within_tolerance) +
                        "; " + tolerance_notes(problem, drawing, x.meeting_2, x.meeting_x, x.meeting_y, within_tolerance) +
                        "\n";
        }
        within_tolerance = within_tolerance || (x.meeting != Meeting::overlap && x.meeting_vertex_distance < 1e-6);
    } else {
        findings += "no two edges meet anywhere but at a shared end vertex\n";
    }
    findings += "pairs decided in exact arithmetic: " + std::to_string(x.pairs_exact) +
                " (the others lie apart by a wide margin)\n";

    // The comparison, in the checker's order of passes.
    std::string verdict;
    switch (model.fault) {
        case arc::Fault::middle_point:
            o.agrees = x.middle_point_fault == model.first;
            verdict = "the checker rejects the middle point of edge " + std::to_string(model.first);
            if (!o.agrees) {
                verdict += x.middle_point_fault == 0 ? "; exactly, every middle point is within the tolerance"
                                                     : "; exactly, the first one beyond it is that of edge " +
                                                           std::to_string(x.middle_point_fault);
                o.caption = x.middle_point_fault == 0
                                ? "Точный расчёт: все средние точки в пределах допуска"
                                : "Точный расчёт: первая средняя точка вне допуска — у ребра " +
                                      std::to_string(x.middle_point_fault);
            }
            break;
        case arc::Fault::coincident_vertices:
            o.agrees = x.middle_point_fault == 0 && x.close_vertex_1 == model.first && x.close_vertex_2 == model.second;
            verdict = "the checker finds vertices " + pair_text(model.first, model.second) + " coincident";
            if (!o.agrees) {
                if (x.middle_point_fault != 0) {
                    verdict += "; exactly, the middle point of edge " + std::to_string(x.middle_point_fault) +
                               " is beyond the tolerance";
                    o.caption = "Точный расчёт: средняя точка ребра " + std::to_string(x.middle_point_fault) +
                                " вне допуска";
                } else if (x.close_vertex_1 == 0) {
                    verdict += "; exactly, no two vertices are closer than the tolerance";
                    o.caption = "Точный расчёт: никакие две вершины не ближе допуска";
                } else {
                    verdict += "; exactly, the first such pair is " + pair_text(x.close_vertex_1, x.close_vertex_2);
                    o.caption = "Точный расчёт: первая пара вершин ближе допуска — " +
                                pair_text_ru(x.close_vertex_1, x.close_vertex_2);
                }
            }
            break;
        default: {
            const bool crossing = model.fault == arc::Fault::crossing_edges;
            const int mi = crossing ? model.first : 0;
            const int mj = crossing ? model.second : 0;
            o.agrees = x.middle_point_fault == 0 && x.close_vertex_1 == 0 && x.meeting_1 == mi && x.meeting_2 == mj;
            verdict = crossing ? "the checker finds edges " + pair_text(mi, mj) + " crossing"
                               : "the checker finds the drawing valid";
            if (x.middle_point_fault != 0) {
                verdict += "; exactly, the middle point of edge " + std::to_string(x.middle_point_fault) +
                           " is beyond the tolerance";
                o.caption = "Точный расчёт: средняя точка ребра " + std::to_string(x.middle_point_fault) + " вне допуска";
            } else if (x.close_vertex_1 != 0) {
                verdict += "; exactly, vertices " + pair_text(x.close_vertex_1, x.close_vertex_2) +
                           " are closer than the tolerance";
                o.caption = "Точный расчёт: вершины " + pair_text_ru(x.close_vertex_1, x.close_vertex_2) +
                            " ближе допуска";
            } else if (!o.agrees && x.meeting_1 != 0) {
                verdict += "; exactly, edges " + pair_text(x.meeting_1, x.meeting_2) + " meet first, at " +
                           point_text(x.meeting_x, x.meeting_y);
                o.caption = "Точный расчёт: рёбра " + pair_text_ru(x.meeting_1, x.meeting_2) + " " +
                            meeting_words_ru(x.meeting) + " в точке " + point_text(x.meeting_x, x.meeting_y) +
                            (within_tolerance ? " (в пределах допусков проверки)" : "");
                o.has_mark = true;
                o.mark_x = x.meeting_x;
                o.mark_y = x.meeting_y;
            } else if (!o.agrees) {
                std::string caption = "Точный расчёт: никакие два ребра не встречаются";
                verdict += "; exactly, no two edges meet" + unmet_crossing(problem, drawing, mi, mj, caption);
                o.caption = caption;
            }
            break;
        }
    }
    o.report = std::string(o.agrees ? "exact: agrees\n" : "exact: differs\n") + verdict + "\n" + findings;
    return o;
}

ExactCheck judge_arc_check_exact(arbiton::CheckStream& input, arbiton::CheckStream& output, arbiton::CheckStream& answer,
                                 arc::CrossingPassRoutine pass) {
    ExactCheck result;
    result.check = arc::judge_arc_check(input, output, answer, pass);
    result.opinion = exact_opinion(result.check);
    return result;
}

}  // namespace arc_exact
