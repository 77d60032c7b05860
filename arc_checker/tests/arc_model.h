// A second, deliberately plain implementation of the arc checker's judgement,
// written apart from the checker for differential testing: from the three
// file texts it computes the exit code of a run without a result file, the
// console bytes and the verdict with its comment.
//
// Numeric model: x87 extended arithmetic, every named or stored value rounded
// to double where it is named, left-to-right evaluation, tolerances held as
// extended constants. Every double is widened with ext() before it takes part
// in an expression, so that no operation runs in plain double precision.
//
// Number syntax is left to the library's conversions (text_to_int32,
// text_to_real); the stream, the readers' messages, the verdict flow, the
// drawing and all geometry are modelled here.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arbiton/numbers.h"
#include "arbiton/text.h"

// A double has 53 mantissa bits, this format 64. Near a tolerance the extra 11 bits can decide a
// verdict, so a build without them is refused.
static_assert(LDBL_MANT_DIG == 64,
              "the model needs long double in the x87 80-bit extended format: build with GCC or clang "
              "(MinGW-w64 GCC on Windows); MSVC and clang-cl make long double a 64-bit double");

namespace arc_model {

using ext_t = long double;

// Widening is exact, so digits can be lost only in the arithmetic itself or in dbl(). Widen each
// operand, not the finished result: ext(a * b) would let the product be formed in double first.
inline ext_t ext(double v) { return static_cast<ext_t>(v); }
inline double dbl(ext_t v) { return static_cast<double>(v); }

// Tolerances, each the extended value nearest to its decimal.
inline constexpr ext_t tol_1e5 = 0.00001L;
// Serves three scales: coordinate distances, the line parameters of a crossing, and the
// unnormalised products of same_side_of_chord. A change here moves all of them.
inline constexpr ext_t tol_1e6 = 0.000001L;
// Upper end of the open range for a crossing's parameter; with tol_1e6 as the lower end, a meeting
// at an end of a segment does not count, so edges may share a vertex.
inline constexpr ext_t tol_param_hi = 0.999999L;
inline constexpr ext_t tol_det = 1e-13L;
inline constexpr ext_t tol_collinear = 1e-10L;
// Keeps squared distances finite as doubles: two coordinates differ by at most 2e153, the square
// is 4e306, and two such squares sum to 8e306, below the largest double of about 1.8e308.
inline constexpr ext_t coordinate_limit = 1e153L;

// The values index names[] and codes[] in judge_files, so a reordering here must be repeated in
// both tables.
enum Verdict { ok = 0, partially_correct = 1, wrong_answer = 2, presentation_error = 3, judge_failure = 4, extra_output = 5 };

struct Outcome {
    int exit_code = -1;
    Verdict verdict = judge_failure;
    std::string comment;  // code page 866
    std::string console;  // code page 866: the "." characters, then the verdict line
    // Copied from Judge after each pair of edges, so it also holds the count when the crossing
    // pass ends early.
    int dots = 0;
    // Where the drawing failed, when it did: 1 middle points, 2 vertices, 3 crossings.
    int failed_pass = 0;
    // Set by validate only, numbered from 1. A middle-point failure sets just first; after a
    // failure outside validate both stay 0.
    int first = 0, second = 0;  // the edge or vertex numbers named
};

// Messages are converted before they are joined or cut, so the 255 limit counts code page 866
// bytes, one per Cyrillic letter, and not the two bytes UTF-8 needs.
inline std::string cp(std::string_view utf8) {
    std::string out;
    arbiton::utf8_to_cp866_string(utf8, out);
    return out;
}

inline std::string cut255(std::string s) {
    if (s.size() > 255) s.resize(255);
    return s;
}

struct Point {
    double x = 0, y = 0;
};
struct Line {
    double a = 0, b = 0, c = 0;
};
struct Circle {
    double x = 0, y = 0, r = 0;
};

// ---------------------------------------------------------------------------
// Geometry

inline bool reals_equal(double a, double b) { return std::fabs(ext(a) - ext(b)) < tol_1e5; }

// The sum of coordinate differences is stricter than the Euclidean distance: (0, 0) and (6e-7,
// 6e-7) differ by 1.2e-6 in sum and are not close, though they lie only about 8.5e-7 apart.
inline bool points_close(const Point& p, const Point& q) {
    return std::fabs(ext(p.x) - ext(q.x)) + std::fabs(ext(p.y) - ext(q.y)) < tol_1e6;
}

// The value a*x + b*y + c is positive to the left of p -> q and grows with the distance between p
// and q. For (0, 0) -> (2, 0) the line is (0, 2, 0), and the point (1, 1) gives 2.
inline Line line_through(const Point& p, const Point& q) {
    Line l;
    l.a = dbl(ext(p.y) - ext(q.y));
    l.b = dbl(ext(q.x) - ext(p.x));
    l.c = dbl(ext(p.x) * ext(q.y) - ext(q.x) * ext(p.y));
    return l;
}

// Points at equal distance from p and q, from equating the two squared distances. For p = (0, 0)
// and q = (2, 0) this gives (-4, 0, 4), the line x = 1.
inline Line bisector_line(const Point& p, const Point& q) {
    Line l;
    l.a = dbl((ext(p.x) - ext(q.x)) * 2);
    l.b = dbl((ext(p.y) - ext(q.y)) * 2);
    l.c = dbl(((ext(q.x) * ext(q.x) + ext(q.y) * ext(q.y)) - ext(p.x) * ext(p.x)) - ext(p.y) * ext(p.y));
    return l;
}

// False when the lines are exactly parallel (x is then left alone).
inline bool intersect_lines(const Line& l1, const Line& l2, Point& x) {
    // The determinant is rounded first and then compared with exact zero, so nearly parallel lines
    // still yield a point, possibly a very distant one. A tolerance here would change which arcs
    // count as having a circle.
    const double det = dbl(ext(l1.a) * ext(l2.b) - ext(l2.a) * ext(l1.b));
    if (det == 0) return false;
    x.x = dbl(-(ext(l1.c) * ext(l2.b) - ext(l2.c) * ext(l1.b)) / ext(det));
    x.y = dbl(-(ext(l1.a) * ext(l2.c) - ext(l2.a) * ext(l1.c)) / ext(det));
    return true;
}

inline double point_distance(const Point& p, const Point& q) {
    const ext_t dx = ext(p.x) - ext(q.x);
    const ext_t dy = ext(p.y) - ext(q.y);
    return dbl(std::sqrt(dx * dx + dy * dy));
}

// False when no circle passes through the three points (bisectors parallel).
inline bool circle_through(const Point& p, const Point& q, const Point& r, Circle& k) {
    // Both bisectors go through q, the middle point when called from arc_circle. For (0, 0), (1,
    // 1), (2, 0) they are x + y = 1 and x - y = 1, giving centre (1, 0) and radius 1. The radius
    // is measured to p; measuring to another point could round differently.
    const Line l1 = bisector_line(p, q);
    const Line l2 = bisector_line(r, q);
    Point centre;
    if (!intersect_lines(l1, l2, centre)) return false;
    k.x = centre.x;
    k.y = centre.y;
    k.r = point_distance(centre, p);
    return true;
}

// False when the line misses the circle (or is no line).
inline bool intersect_circle_line(const Line& l, const Circle& k, Point& x1, Point& x2) {
    if (l.a != 0) {
        // Substituting x = (-c - b*y) / a into the circle leaves a quadratic in y. For the line
        // (1, 0, -3) and radius 5 about the origin: qa = 1, qb = 0, qc = 9 - 25 = -16, d = 64, s =
        // 8, so y is 4 and -4 with x = 3. The ratio ba stays extended while qa, qb and qc are
        // rounded; moving a rounding can change the sign of d near a tangent.
        const ext_t ba = ext(l.b) / ext(l.a);
        const double qa = dbl(ba * ba + 1);
        const double qb =
            dbl((ext(l.b) * ext(l.c) / (ext(l.a) * ext(l.a)) + ext(k.x) * ext(l.b) / ext(l.a) - ext(k.y)) * 2);
        const ext_t ca = ext(l.c) / ext(l.a);
        const double qc = dbl(ca * ca + (2 * ext(k.x)) * ext(l.c) / ext(l.a) + ext(k.x) * ext(k.x) +
                              ext(k.y) * ext(k.y) - ext(k.r) * ext(k.r));
        const double d = dbl(ext(qb) * ext(qb) - (4 * ext(qa)) * ext(qc));
        if (d < 0) return false;
        const double s = dbl(std::sqrt(ext(d)));
        x1.y = dbl((-ext(qb) + ext(s)) / (2 * ext(qa)));
        x1.x = dbl((-ext(l.c) - ext(l.b) * ext(x1.y)) / ext(l.a));
        x2.y = dbl((-ext(qb) - ext(s)) / (2 * ext(qa)));
        x2.x = dbl((-ext(l.c) - ext(l.b) * ext(x2.y)) / ext(l.a));
        return true;
    }
    // With a = 0 the line is horizontal and the division by a above is impossible; with b = 0 as
    // well there is no line, as happens for circles with one centre. For y = 3 and radius 5 about
    // the origin, e2 = 25 - 9 = 16 and x is 4 and -4.
    if (l.b == 0) return false;
    const double y0 = dbl(-ext(l.c) / ext(l.b));
    x1.y = y0;
    x2.y = y0;
    const ext_t dy = ext(y0) - ext(k.y);
    const double e2 = dbl(ext(k.r) * ext(k.r) - dy * dy);
    if (e2 < 0) return false;
    const double e = dbl(std::sqrt(ext(e2)));
    x1.x = dbl(ext(e) + ext(k.x));
    x2.x = dbl(-ext(e) + ext(k.x));
    return true;
}

// Subtracting the circle equations leaves a line through the common points, which is then cut with
// k1. Radius 5 about (0, 0) and about (6, 0) gives (12, 0, -36), so x = 3 and y = 4 or -4.
// Swapping k1 and k2 may alter the last digits.
inline bool intersect_circles(const Circle& k1, const Circle& k2, Point& x1, Point& x2) {
    Line l;
    l.a = dbl((ext(k2.x) - ext(k1.x)) * 2);
    l.b = dbl((ext(k2.y) - ext(k1.y)) * 2);
    l.c = dbl(((((ext(k2.r) * ext(k2.r) - ext(k1.r) * ext(k1.r)) + ext(k1.x) * ext(k1.x)) - ext(k2.x) * ext(k2.x)) +
               ext(k1.y) * ext(k1.y)) -
              ext(k2.y) * ext(k2.y));
    return intersect_circle_line(l, k1, x1, x2);
}

// ---------------------------------------------------------------------------
// The drawing and its crossing tests

struct Drawing {
    // Filled in two steps: read_test sets the counts and the edge ends, then read_drawing sizes
    // the coordinate tables from them and derives straight. Entry 0 of each table is unused.
    int n = 0, m = 0;
    std::vector<int> from, to;  // 1-based
    std::vector<double> vx, vy, mx, my;
    std::vector<bool> straight;

    Point vertex(int v) const { return {vx[v], vy[v]}; }
    Point mid(int e) const { return {mx[e], my[e]}; }
};

struct Judge {
    const Drawing& d;
    // Runs on over the calls of edges_cross, so one Judge has to serve the whole crossing pass.
    int dots = 0;

    // True when p and q lie strictly on one side of e's chord. With p on e's circle and q its
    // middle point, this tells whether p lies on the arc. For the chord (0, 0) -> (2, 0), points
    // (1, 1) and (0, 3) give 2 * 6 = 12, true; (1, 1) and (1, -1) give -4, false. A point on the
    // chord gives 0, also false.
    bool same_side_of_chord(const Point& p, int e, const Point& q) const {
        const Line l = line_through(d.vertex(d.from[e]), d.vertex(d.to[e]));
        const ext_t side_q = (ext(l.a) * ext(q.x) + ext(l.b) * ext(q.y)) + ext(l.c);
        const ext_t side_p = (ext(l.a) * ext(p.x) + ext(l.b) * ext(p.y)) + ext(l.c);
        return side_q * side_p > tol_1e6;
    }

    // Solves a1 + t*(a2 - a1) = b1 + u*(b2 - b1) by Cramer's rule, with b's direction negated to
    // bring u to the left side. For (0, 0)-(2, 2) and (0, 2)-(2, 0): det = 8 and t = u = 4 / 8 =
    // 0.5, a crossing.
    bool segment_crosses_segment(int a, int b) const {
        const int a1 = d.from[a], a2 = d.to[a], b1 = d.from[b], b2 = d.to[b];
        const double dxa = dbl(ext(d.vx[a2]) - ext(d.vx[a1]));
        const double dya = dbl(ext(d.vy[a2]) - ext(d.vy[a1]));
        const double ndxb = dbl(-(ext(d.vx[b2]) - ext(d.vx[b1])));
        const double ndyb = dbl(-(ext(d.vy[b2]) - ext(d.vy[b1])));
        const double ex = dbl(ext(d.vx[b1]) - ext(d.vx[a1]));
        const double ey = dbl(ext(d.vy[b1]) - ext(d.vy[a1]));
        const double det = dbl(ext(dxa) * ext(ndyb) - ext(ndxb) * ext(dya));
        if (std::fabs(ext(det)) >= tol_det) {
            const double t = dbl((ext(ex) * ext(ndyb) - ext(ey) * ext(ndxb)) / ext(det));
            const double u = dbl((ext(dxa) * ext(ey) - ext(dya) * ext(ex)) / ext(det));
            return tol_1e6 < ext(t) && ext(t) < tol_param_hi && tol_1e6 < ext(u) && ext(u) < tol_param_hi;
        }
        // Parallel segments from here on. c1 and c2 are the cross products of the offset between
        // the two starts with each direction; either one clearly off zero puts the segments on
        // different lines, where they cannot meet.
        const double c1 = dbl(ext(dxa) * ext(ey) - ext(ex) * ext(dya));
        if (std::fabs(ext(c1)) > tol_collinear) return false;
        const double c2 = dbl(ext(ndxb) * ext(ey) - ext(ex) * ext(ndyb));
        if (std::fabs(ext(c2)) > tol_collinear) return false;
        auto overlap = [](double a_first, double a_second, double b_first, double b_second) {
            double lo_a = a_first, hi_a = a_second, lo_b = b_first, hi_b = b_second;
            if (lo_a > hi_a) std::swap(lo_a, hi_a);
            if (lo_b > hi_b) std::swap(lo_b, hi_b);
            const ext_t eps = tol_1e6;
            if (ext(lo_a) + eps < ext(lo_b) && ext(hi_a) - eps > ext(lo_b) && ext(hi_a) + eps < ext(hi_b)) return true;
            if (ext(lo_a) + eps < ext(hi_b) && ext(hi_a) - eps > ext(hi_b) && ext(lo_a) - eps > ext(lo_b)) return true;
            return false;
        };
        if (overlap(d.vx[a1], d.vx[a2], d.vx[b1], d.vx[b2])) return true;
        if (overlap(d.vy[a1], d.vy[a2], d.vy[b1], d.vy[b2])) return true;
        return false;
    }

    bool arc_circle(int e, Circle& k) const {
        return circle_through(d.vertex(d.from[e]), d.mid(e), d.vertex(d.to[e]), k);
    }

    bool segment_crosses_arc(int s, int r) const {
        const Point mid_r = d.mid(r);
        Circle k;
        // An arc without a circle (middle point exactly on its chord's line)
        // is its chord.
        if (!arc_circle(r, k)) return segment_crosses_segment(s, r);
        const int a = d.from[s], b = d.to[s];
        // With the segment as start + t*(dx, dy), its meeting with the circle is m*t^2 + 2*h*t + w
        // = 0. For (-2, 0) -> (2, 0) and the unit circle about the origin: m = 16, h = -8, w = 3,
        // disc = 64 - 48 = 16, so t is 0.25 and 0.75, the points x = -1 and x = 1.
        const ext_t dx = ext(d.vx[b]) - ext(d.vx[a]);
        const ext_t dy = ext(d.vy[b]) - ext(d.vy[a]);
        const ext_t ax = ext(d.vx[a]) - ext(k.x);
        const ext_t ay = ext(d.vy[a]) - ext(k.y);
        // The divisor below. It is not zero in the crossing pass, because read_test refuses loops
        // and validate has already rejected coincident vertices.
        const double m = dbl(dx * dx + dy * dy);
        const double h = dbl(dx * ax + dy * ay);
        const double w = dbl(ax * ax + ay * ay - ext(k.r) * ext(k.r));
        const ext_t disc = ext(h) * ext(h) - ext(m) * ext(w);
        if (disc < 0) return false;
        double t1, t2;
        // A discriminant this small, taken before any rounding to double, is treated as a tangent,
        // with both roots set to the point nearest the centre.
        if (disc < tol_1e6) {
            t1 = t2 = dbl(-ext(h) / ext(m));
        } else {
            const double q = dbl(std::sqrt(disc));
            t1 = dbl(-(ext(h) + ext(q)) / ext(m));
            t2 = dbl(-(ext(h) - ext(q)) / ext(m));
        }
        // A root counts only inside the segment, ends excluded, and only if its point is on the
        // arc's side of the chord; the rest of the circle is not drawn.
        for (double t : {t1, t2}) {
            if (tol_1e6 < ext(t) && ext(t) < tol_param_hi) {
                Point sp;
                sp.x = dbl(dx * ext(t) + ext(d.vx[a]));
                sp.y = dbl(dy * ext(t) + ext(d.vy[a]));
                if (same_side_of_chord(sp, r, mid_r)) return true;
            }
        }
        return false;
    }

    bool arc_crosses_arc(int a, int b) {
        const Point mid_a = d.mid(a), mid_b = d.mid(b);
        Circle ka, kb;
        const bool has_a = arc_circle(a, ka);
        const bool has_b = arc_circle(b, kb);
        if (!has_a && !has_b) return segment_crosses_segment(a, b);
        if (!has_a) return segment_crosses_arc(a, b);
        if (!has_b) return segment_crosses_arc(b, a);
        Point x1, x2;
        const bool met = intersect_circles(ka, kb, x1, x2);
        const Point af = d.vertex(d.from[a]), at = d.vertex(d.to[a]);
        const Point bf = d.vertex(d.from[b]), bt = d.vertex(d.to[b]);
        // One circle within the tolerances: its intersection points say little, so the arcs are
        // compared by their ends. The shared-end cases below return without looking at met.
        if (points_close({ka.x, ka.y}, {kb.x, kb.y}) && reals_equal(ka.r, kb.r)) {
            const bool from_shared = points_close(bf, af) || points_close(bf, at);
            const bool to_shared = points_close(bt, af) || points_close(bt, at);
            if (from_shared || to_shared) {
                // Arcs of one circle with a common end: they overlap when b's
                // other end lies inside a, or a's middle inside b.
                bool other_inside = false;
                // With both ends shared neither line applies and other_inside stays false; the
                // last test then decides whether the two arcs are the same half or complete the
                // circle.
                if (from_shared && !to_shared) other_inside = same_side_of_chord(bt, a, mid_a);
                if (to_shared && !from_shared) other_inside = same_side_of_chord(bf, a, mid_a);
                return other_inside || same_side_of_chord(mid_a, b, mid_b);
            }
            // A chord splits its circle into the arc and the remainder, so ends of b on different
            // sides put one of them on a.
            if (!same_side_of_chord(bf, a, bt)) return true;
            ++dots;
        }
        if (!met) return false;
        for (const Point& x : {x1, x2}) {
            // A common point at an end of either arc is a permitted meeting at a vertex, so it is
            // passed over before the side tests. What is left must lie on both arcs to be a
            // crossing.
            if (points_close(x, af) || points_close(x, at) || points_close(x, bf) || points_close(x, bt)) continue;
            if (!same_side_of_chord(x, a, mid_a)) continue;
            if (!same_side_of_chord(x, b, mid_b)) continue;
            return true;
        }
        return false;
    }

    // An arc without a circle is tested exactly as a straight edge, also in
    // the choice of the test and the order of its two edges.
    bool drawn_straight(int e) const {
        Circle k;
        // The flag is checked first, so an edge whose middle point is nearly halfway is straight
        // even though a very large circle could be computed for it.
        return d.straight[e] || !arc_circle(e, k);
    }

    // The swap puts a straight edge first, as segment_crosses_arc expects. With edge 3 an arc and
    // edge 7 straight, the pair (3, 7) becomes segment_crosses_arc(7, 3). Two straight edges are
    // swapped too, so that rounding follows the same order of operands.
    bool edges_cross(int i, int j) {
        bool straight_i = drawn_straight(i), straight_j = drawn_straight(j);
        if (straight_j) {
            std::swap(i, j);
            std::swap(straight_i, straight_j);
        }
        if (!straight_i) return arc_crosses_arc(i, j);
        if (straight_j) return segment_crosses_segment(i, j);
        return segment_crosses_arc(i, j);
    }
};

// ---------------------------------------------------------------------------
// Files, readers and the verdict flow

struct RunEnd {
    // Thrown to end the run from any depth, also with the verdict ok; judge_files catches it.
    Verdict verdict;
    std::string comment;
};

enum Role { role_input, role_output, role_answer };

struct Stream {
    std::string_view bytes;
    std::size_t pos = 0;
    std::string name;
    Role role = role_input;

    // Byte 26 ends the text wherever it stands, and look() returns the same value past the last
    // byte, so callers need one test for both. Bytes after it are not seen.
    static constexpr int eof_mark = 26;
    int look() const { return pos < bytes.size() && bytes[pos] != 26 ? static_cast<unsigned char>(bytes[pos]) : eof_mark; }
    bool at_eof() const { return look() == eof_mark; }
    void advance() {
        if (!at_eof()) ++pos;
    }
    static bool blank(int c) { return c == 9 || c == 10 || c == 13 || c == 32; }
    static bool line_end(int c) { return c == 10 || c == 13; }

    // Only the contestant's output keeps the verdict passed in. A fault in the input or the answer
    // becomes judge_failure, and the file's name is added before the cut to 255.
    [[noreturn]] void fail(Verdict v, const std::string& message) const {
        if (role == role_output) throw RunEnd{v, cut255(message)};
        throw RunEnd{judge_failure, cut255(message + " (" + name + ")")};
    }
    bool seek_eof() {
        while (blank(look())) advance();
        return at_eof();
    }
    // Skips leading characters, then collects up to a stop character, which is left unread.
    // Nothing left after the skipping is an error, so the result can be empty only when the first
    // character kept is itself a stop, as with an empty line. A 256th character fails.
    template <class Skip, class Stop>
    std::string token(Skip skip, Stop stop) {
        while (!at_eof() && skip(look())) advance();
        if (at_eof()) fail(presentation_error, cp(" Неожиданный конец файла"));
        std::string t;
        while (!at_eof() && !stop(look())) {
            if (t.size() == 255) fail(presentation_error, cp(" Слишком длинная строка во входном файле"));
            t.push_back(static_cast<char>(look()));
            advance();
        }
        return t;
    }
    std::string read_line() {
        // Nothing is skipped, so leading blanks stay in the line and count in the comparison of
        // claims. The two steps after it pass CR LF as one line end.
        std::string t = token([](int) { return false; }, line_end);
        advance();
        if (look() == 10) advance();
        return t;
    }
    std::int16_t read_int16() {
        const std::string t = token(blank, blank);
        const auto c = arbiton::text_to_int32(arbiton::Text255(t));
        if (!c.success) fail(presentation_error, cp(" Вместо ") + '"' + t + '"' + cp(" ожидалось дл. целое"));
        // The conversion accepts 32-bit numbers, so 40000 gets this far and is refused here with a
        // message of its own, before the narrowing cast.
        if (c.value < -32768 || c.value > 32767) fail(presentation_error, cp(" Слишком большое число (ожидалось целое)"));
        return static_cast<std::int16_t>(c.value);
    }
    double read_coordinate() {
        const std::string t = token(blank, blank);
        const auto c = arbiton::text_to_real(arbiton::Text255(t));
        if (!c.success) fail(presentation_error, cp(" Вместо ") + '"' + t + '"' + cp(" ожидалось вещественное"));
        if (std::fabs(c.value) > coordinate_limit)
            fail(presentation_error, cp(" Слишком большое число \"") + t +
                                         cp("\" (ожидалось вещественное не более 1e153 по модулю)"));
        return dbl(c.value);
    }
};

// Case is ignored byte by byte, but lengths must agree: a claim followed by a space does not match
// the bare word.
inline bool same_text(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (arbiton::fold_case(static_cast<unsigned char>(a[i])) != arbiton::fold_case(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

inline std::string num(long v) { return std::to_string(v); }

struct Files {
    std::string input, output, answer;
    // The input and answer names appear in failure messages, so a test comparing comments has to
    // set them to the names the checker sees.
    std::string input_name = "input.txt", output_name = "output.txt", answer_name = "answer.txt";
};

// Test input into the drawing's graph part; ends the run on a broken test.
inline void read_test(Stream& in, Drawing& d) {
    auto broken = [](const std::string& what) { throw RunEnd{judge_failure, cut255(cp("Неверный тест: ") + what)}; };
    d.n = in.read_int16();
    // Checked before the next read and before any table is sized; the first fault in reading order
    // decides the comment.
    if (d.n < 0 || d.n > 100) broken("n = " + num(d.n) + cp(" вне пределов 0..100"));
    d.m = in.read_int16();
    if (d.m < 0 || d.m > 4950) broken("m = " + num(d.m) + cp(" вне пределов 0..4950"));
    d.from.assign(d.m + 1, 0);
    d.to.assign(d.m + 1, 0);
    for (int k = 1; k <= d.m; ++k) {
        // Each end is checked before the next is read, so a bad first end is reported even when
        // the second is missing.
        for (int* end : {&d.from[k], &d.to[k]}) {
            *end = in.read_int16();
            if (*end < 1 || *end > d.n)
                broken(cp("вершина ") + num(*end) + cp(" ребра ") + num(k) + cp(" вне пределов 1..") + num(d.n));
        }
    }
    // order has a place for the repeated first vertex at n + 1. With n = 0 it still has two
    // entries, so the assignment after the loop stays in range.
    std::vector<int> order(d.n + 2, 0), place(d.n + 1, 0), links(d.n + 1, 0);
    for (int i = 1; i <= d.n; ++i) {
        order[i] = in.read_int16();
        if (order[i] < 1 || order[i] > d.n)
            broken(cp("вершина ") + num(order[i]) + cp(" цикла вне пределов 1..") + num(d.n));
    }
    order[d.n + 1] = order[1];
    // A repeated vertex keeps its last place and a missing one keeps 0. No separate test is
    // needed: the earlier place of a repeated vertex gets no links, and the count below fails.
    for (int i = 1; i <= d.n; ++i) place[order[i]] = i;
    if (!in.seek_eof()) throw RunEnd{judge_failure, cp("Лишняя информация во входном файле")};
    for (int k = 1; k <= d.m; ++k) {
        // Both directions are tried. For the cycle 1, 2, 3 the edge 2-1 counts once, at place 1.
        // With n = 2 a single edge serves places 1 and 2; with n = 1 a loop counts twice, so such
        // a test fails as a bad cycle.
        for (auto [a, b] : {std::pair{d.from[k], d.to[k]}, std::pair{d.to[k], d.from[k]}}) {
            const int p = place[a];
            if (p >= 1 && order[p + 1] == b) ++links[p];
        }
    }
    for (int p = 1; p <= d.n; ++p) {
        if (links[p] != 1) throw RunEnd{judge_failure, cp("Плохой гамильтонов цикл.")};
    }
    for (int k = 1; k <= d.m; ++k) {
        if (d.from[k] == d.to[k]) broken(cp("ребро ") + num(k) + cp(" - петля"));
    }
}

inline void read_drawing(Stream& out, Drawing& d) {
    d.vx.assign(d.n + 1, 0);
    d.vy.assign(d.n + 1, 0);
    d.mx.assign(d.m + 1, 0);
    d.my.assign(d.m + 1, 0);
    d.straight.assign(d.m + 1, false);
    for (int v = 1; v <= d.n; ++v) {
        d.vx[v] = out.read_coordinate();
        d.vy[v] = out.read_coordinate();
    }
    for (int k = 1; k <= d.m; ++k) {
        d.mx[k] = out.read_coordinate();
        d.my[k] = out.read_coordinate();
        const int a = d.from[k], b = d.to[k];
        // Compares doubled values, so the middle may be off by just under 5e-6 in each coordinate:
        // 1.000004 between 0 and 2 gives 2.000008 against 2, still straight.
        d.straight[k] = reals_equal(dbl(2 * ext(d.mx[k])), dbl(ext(d.vx[a]) + ext(d.vx[b]))) &&
                        reals_equal(dbl(2 * ext(d.my[k])), dbl(ext(d.vy[a]) + ext(d.vy[b])));
    }
}

// Returns normally when the drawing is valid.
inline void validate(const Drawing& d, Outcome& o) {
    for (int k = 1; k <= d.m; ++k) {
        const int a = d.from[k], b = d.to[k];
        const ext_t ax = ext(d.vx[a]) - ext(d.mx[k]), ay = ext(d.vy[a]) - ext(d.my[k]);
        const ext_t bx = ext(d.vx[b]) - ext(d.mx[k]), by = ext(d.vy[b]) - ext(d.my[k]);
        const double d1 = dbl(ax * ax + ay * ay);
        const double d2 = dbl(bx * bx + by * by);
        // The tolerance is relative to the squared distances: 1 and 1.00001 differ by 1e-5, more
        // than about 2e-6, and fail. Equality is allowed so that two zero distances pass here; the
        // vertex pass then catches such coincident ends.
        if (!(std::fabs(ext(d1) - ext(d2)) <= tol_1e6 * (std::fabs(ext(d1)) + std::fabs(ext(d2))))) {
            o.failed_pass = 1;
            o.first = k;
            throw RunEnd{wrong_answer, cp("А это вовсе не середина! (") + num(k) + "-e " + cp("ребро)")};
        }
    }
    // Runs before the crossing pass, whose divisions need distinct ends. Pairs go in ascending
    // order, so the lowest i, then the lowest j, is named.
    for (int i = 1; i < d.n; ++i) {
        for (int j = i + 1; j <= d.n; ++j) {
            if (std::fabs(ext(d.vx[i]) - ext(d.vx[j])) + std::fabs(ext(d.vy[i]) - ext(d.vy[j])) < tol_1e6) {
                o.failed_pass = 2;
                o.first = i;
                o.second = j;
                throw RunEnd{wrong_answer, cp("Вершины ") + num(i) + cp(" и ") + num(j) + cp(" совпадают")};
            }
        }
    }
    Judge judge{d};
    for (int i = 1; i < d.m; ++i) {
        for (int j = i + 1; j <= d.m; ++j) {
            const bool cross = judge.edges_cross(i, j);
            // Stored before the throw below, since judge_files sees only the Outcome once Judge is
            // gone.
            o.dots = judge.dots;
            if (cross) {
                o.failed_pass = 3;
                o.first = i;
                o.second = j;
                throw RunEnd{wrong_answer, cp("Ребра ") + num(i) + cp(" и ") + num(j) + cp(" пересекаются")};
            }
        }
    }
}

inline Outcome judge_files(const Files& f) {
    Outcome o;
    Stream in{f.input, 0, f.input_name, role_input};
    Stream out{f.output, 0, f.output_name, role_output};
    Stream ans{f.answer, 0, f.answer_name, role_answer};
    Verdict v = judge_failure;
    std::string comment;
    try {
        // The output is read before the answer, so an empty output is blamed on the contestant
        // even if the answer is empty too.
        const std::string contestant = out.read_line();
        const std::string jury = ans.read_line();
        // Only this claim causes the test and drawing to be read. A valid drawing against the
        // jury's NO faults the jury; a faulty drawing ends in validate before the jury's line
        // matters.
        if (same_text(contestant, "YES")) {
            Drawing d;
            read_test(in, d);
            read_drawing(out, d);
            validate(d, o);
            if (same_text(jury, "NO")) throw RunEnd{judge_failure, cp("Он нашёл решение!")};
        }
        if (!same_text(jury, contestant)) throw RunEnd{wrong_answer, cut255(contestant + cp(" вместо ") + jury)};
        if (same_text(jury, "NO")) throw RunEnd{ok, "No solution"};
        throw RunEnd{ok, ""};
    } catch (const RunEnd& end) {
        v = end.verdict;
        comment = end.comment;
    }
    // Leftover text matters only after ok, so an earlier failure keeps its own verdict and
    // comment. Trailing blanks are allowed.
    if (v == ok) {
        while (Stream::blank(out.look())) out.advance();
        if (!out.at_eof()) v = extra_output;
    }
    if (v == extra_output) comment = cp("Лишняя информация в выходном файле");
    static const char* const names[] = {"ok", "PC Частично-верный ответ", "WA Неверный ответ",
                                        "PE Неверный формат вывода", "Облом", "PE Неверный формат вывода"};
    // extra_output, index 5, shares exit code 3 with presentation_error.
    static const int codes[] = {0, 1, 2, 3, 4, 3};
    o.verdict = v;
    o.comment = comment;
    o.exit_code = codes[v];
    // The cut covers the comment with its two spaces, not the dots or the verdict name. An empty
    // comment leaves both spaces, so a plain ok prints "ok", two spaces and CR LF.
    o.console = std::string(static_cast<std::size_t>(o.dots), '.') + cp(names[v]) + cut255(" " + comment + " ") + "\r\n";
    return o;
}

}  // namespace arc_model
