/*
 * Computes the geometry needed to show a View: bounding boxes, the mapping from drawing to pixels,
 * arc angles, clipping, the window around a fault and the scale bar. Edges become boxes through
 * add_edge, a box becomes a Frame through fit_frame, and fault_focus picks a centre and half size
 * for a close view. Arcs are handled as a start angle and a signed sweep, counter-clockwise when
 * positive, and has_circle must hold before an edge's circle is used. Coordinates may be huge,
 * equal or not finite, so many tests are written to turn such values away.
 */
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace arc_view {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// a reduced to [0, 2 pi).
double turn(double a) {
    // fmod keeps the sign of a, so -pi/2 stays negative and needs a full turn added to become 3
    // pi/2.
    double r = std::fmod(a, two_pi);
    if (r < 0) r += two_pi;
    // Adding a full turn to a tiny negative angle can round to exactly two_pi, which would fall
    // outside the half-open range.
    if (r >= two_pi) r = 0;
    return r;
}

void add_edge(Box& box, const ViewEdge& e) {
    box.add(e.from);
    box.add(e.to);
    if (!e.mid_read) return;
    box.add(e.mid);
    if (!has_circle(e)) return;
    // The circle's extreme points that lie on the arc.
    const ArcAngles arc = arc_angles(e);
    // A clockwise arc is taken from its other end, so that the arc is the range from lo to lo +
    // span in both cases.
    const double lo = arc.sweep >= 0 ? arc.start : arc.start + arc.sweep;
    const double span = std::fabs(arc.sweep);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The ends and the middle point alone can miss the extreme. On a circle of radius 10 with
        // ends at 30 and 135 degrees and the middle point at 82.5, the middle point reaches 9.91
        // above the centre, while the quarter turn at 90 degrees gives the full 10.
        if (turn(quarter * std::numbers::pi / 2 - lo) < span) box.add(point_on_circle(e, quarter * std::numbers::pi / 2));
    }
}

// Below this half size (about 180 doubles apart) a zoomed window would show
// little but the rounding of the coordinates.
double smallest_half_size(Vec2 at) { return (std::fabs(at.x) + std::fabs(at.y)) * 4e-14 + 1e-300; }

double half_side(const Box& box) { return box.empty ? 0 : std::max(box.x1 - box.x0, box.y1 - box.y0) / 2; }

Focus bounded_focus(Vec2 centre, double wanted, double largest) {
    const double smallest = smallest_half_size(centre);
    double h = wanted;
    // Written as a negation so that a NaN in wanted is replaced too. The smallest size is applied
    // last and wins over largest, so a pair or edge shrunk to one point still gets a window of
    // positive size.
    if (!(h <= largest)) h = largest;
    if (!(h >= smallest)) h = smallest;
    return Focus{centre, h};
}

}  // namespace

// Searches by number because the view may lack some edges. The pointer goes into view.edges and is
// valid only while that vector is unchanged.
const ViewEdge* find_edge(const View& view, int number) {
    for (const ViewEdge& e : view.edges)
        if (e.number == number) return &e;
    return nullptr;
}

const ViewVertex* find_vertex(const View& view, int number) {
    for (const ViewVertex& v : view.vertices)
        if (v.number == number) return &v;
    return nullptr;
}

bool has_circle(const ViewEdge& e) {
    return e.mid_read && e.shape == EdgeShape::arc && finite(e.centre) && std::isfinite(e.radius) && e.radius > 0;
}

void Box::add(Vec2 p) {
    // One infinite or NaN coordinate would otherwise spoil the whole box, so such a point is
    // dropped.
    if (!finite(p)) return;
    // The first point sets both corners; taking minimum and maximum with the initial corners would
    // draw them into the box.
    if (empty) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        empty = false;
        return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

Vec2 Frame::to_pixel(Vec2 p) const {
    // Pixel y grows downwards and drawing y upwards, hence the minus. In a 200 by 100 frame at
    // left 0 and top 0, with centre (0, 0) and scale 10, the point (1, 2) lands on (110, 30).
    return Vec2{left + width / 2 + (p.x - centre.x) * scale, top + height / 2 - (p.y - centre.y) * scale};
}

Box Frame::window() const {
    Box b;
    // The inverse of to_pixel at two opposite corners; scale must not be zero. A 200 by 100 frame
    // at scale 10 shows 20 by 10 units.
    b.add(Vec2{centre.x - width / 2 / scale, centre.y - height / 2 / scale});
    b.add(Vec2{centre.x + width / 2 / scale, centre.y + height / 2 / scale});
    return b;
}

Frame fit_frame(const Box& box, double left, double top, double width, double height, double margin) {
    Frame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    // With nothing to show, centre and scale keep their defaults.
    if (box.empty) return f;
    // Halves first: the difference of two coordinates near 1e308 would overflow.
    f.centre = Vec2{box.x0 / 2 + box.x1 / 2, box.y0 / 2 + box.y1 / 2};
    const double half_x = box.x1 / 2 - box.x0 / 2;
    const double half_y = box.y1 / 2 - box.y0 / 2;
    double scale = INFINITY;
    // The tighter direction decides. A 20 by 10 box in a 400 by 300 area with margin 20 allows 180
    // / 10 = 18 across and 130 / 5 = 26 upwards, so the scale is 18. A side of zero length sets no
    // limit. The margin must be less than half of either size, or the scale is not positive.
    if (half_x > 0) scale = (width / 2 - margin) / half_x;
    if (half_y > 0) scale = std::min(scale, (height / 2 - margin) / half_y);
    if (!std::isfinite(scale)) {
        // A single point: a window of a thousandth of its distance from the origin, or of 1.
        const double far = std::fabs(f.centre.x) + std::fabs(f.centre.y);
        const double half = far > 0 ? far * 1e-3 : 1;
        scale = (std::min(width, height) / 2 - margin) / half;
    }
    f.scale = scale;
    return f;
}

Box drawing_box(const View& view) {
    Box box;
    for (const ViewVertex& v : view.vertices) box.add(v.at);
    for (const ViewEdge& e : view.edges) add_edge(box, e);
    return box;
}

ArcAngles arc_angles(const ViewEdge& e) {
    const double a = std::atan2(e.from.y - e.centre.y, e.from.x - e.centre.x);
    const double b = std::atan2(e.to.y - e.centre.y, e.to.x - e.centre.x);
    const double m = std::atan2(e.mid.y - e.centre.y, e.mid.x - e.centre.x);
    // Both angles are measured counter-clockwise from the start. With the far end at 90 degrees, a
    // middle point at 45 gives a sweep of 90, and one at 180 gives -270. When both ends coincide
    // to_b is 0, so the result is a full clockwise turn.
    const double to_b = turn(b - a);
    const double to_m = turn(m - a);
    // Counter-clockwise when the middle point comes before the far end that way.
    if (to_m < to_b) return ArcAngles{a, to_b};
    return ArcAngles{a, -(two_pi - to_b)};
}

Vec2 point_on_circle(const ViewEdge& e, double a) {
    return Vec2{e.centre.x + e.radius * std::cos(a), e.centre.y + e.radius * std::sin(a)};
}

std::vector<ArcAngles> arc_pieces_in_disc(const ViewEdge& e, Vec2 centre, double radius) {
    std::vector<ArcAngles> pieces;
    if (!has_circle(e)) return pieces;
    const ArcAngles arc = arc_angles(e);
    const double d = distance(e.centre, centre);
    const double r = e.radius;
    // Both as counter-clockwise ranges [start, start + length].
    const double arc_start = arc.sweep >= 0 ? arc.start : arc.start + arc.sweep;
    const double arc_length = std::fabs(arc.sweep);
    // The disc contains the entire circle, so the whole arc is one piece. Pieces run
    // counter-clockwise, so a clockwise arc comes back from its other end.
    if (radius >= r + d) {
        pieces.push_back(ArcAngles{arc_start, arc_length});
        return pieces;
    }
    // The circle's points within the disc: angles within delta of the
    // direction to the disc's centre, 4rd sin^2(delta/2) = radius^2 - (r-d)^2
    // (this form keeps its precision for a disc far smaller than the circle).
    const double gap = r - d;
    const double numerator = (radius - gap) * (radius + gap);
    // Not positive when the circle misses the disc, either because it lies apart from it or
    // because it surrounds it. The negated tests also stop NaN.
    if (!(numerator > 0) || !(d > 0)) return pieces;
    const double s = std::sqrt(numerator / (4 * r * d));
    // With r, d and radius all 10, gap is 0, s is sqrt(100 / 400) = 0.5 and delta is 60 degrees.
    // The minimum guards asin against an s that rounding pushed just above 1.
    const double delta = 2 * std::asin(std::min(1.0, s));
    const double toward = std::atan2(centre.y - e.centre.y, centre.x - e.centre.x);
    const double disc_start = toward - delta;
    const double disc_length = 2 * delta;
    const double offset = turn(disc_start - arc_start);
    auto piece = [&](double start, double length) {
        if (length > 0) pieces.push_back(ArcAngles{start, length});
    };
    // The disc's range may run past a full turn and meet the arc again at its start, which gives
    // two pieces. For an arc of 300 degrees and a disc range of 120 degrees at offset 280, the
    // first piece is the 20 degrees from 280, and the second is the 40 degrees from the arc's
    // start.
    if (offset < arc_length) piece(arc_start + offset, std::min(disc_length, arc_length - offset));
    if (offset + disc_length > two_pi) piece(arc_start, std::min(arc_length, offset + disc_length - two_pi));
    return pieces;
}

bool clip_segment(Vec2& a, Vec2& b, const Box& box) {
    if (box.empty || !finite(a) || !finite(b)) return false;
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Liang-Barsky: p * t <= q for each side.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly beyond it or not limited by
        // it, and dividing by p would fail.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this side, a positive one that it leaves.
        // From (-10, 5) to (30, 5) in a box from (0, 0) to (20, 10), t0 becomes 0.25 and t1
        // becomes 0.75, leaving (0, 5) to (20, 5).
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both new ends are computed from the old a, which the next line overwrites. When the result
    // is false, a and b are left as they were.
    const Vec2 start = a;
    a = Vec2{start.x + t0 * dx, start.y + t0 * dy};
    b = Vec2{start.x + t1 * dx, start.y + t1 * dy};
    return true;
}

bool clip_line(Vec2 p, Vec2 d, const Box& box, Vec2& a, Vec2& b) {
    const double length = std::hypot(d.x, d.y);
    if (box.empty || !(length > 0) || !finite(p)) return false;
    // Long enough to cross the box from the point nearest its centre.
    const Vec2 mid{box.x0 / 2 + box.x1 / 2, box.y0 / 2 + box.y1 / 2};
    const Vec2 u{d.x / length, d.y / length};
    const double along = (mid.x - p.x) * u.x + (mid.y - p.y) * u.y;
    const Vec2 nearest{p.x + along * u.x, p.y + along * u.y};
    // Width plus height is at least the diagonal, so any part of the line within the box lies
    // between the two ends.
    const double reach = (box.x1 - box.x0) + (box.y1 - box.y0);
    a = Vec2{nearest.x - reach * u.x, nearest.y - reach * u.y};
    b = Vec2{nearest.x + reach * u.x, nearest.y + reach * u.y};
    // If the line misses the box, a and b already hold the unclipped ends, so callers may use them
    // only when the result is true.
    return clip_segment(a, b, box);
}

std::optional<Focus> fault_focus(const View& view) {
    const Fault& fault = view.fault;
    switch (fault.kind) {
        case FaultKind::none:
            return std::nullopt;
        case FaultKind::crossing: {
            const ViewEdge* e1 = find_edge(view, fault.edge_1);
            const ViewEdge* e2 = find_edge(view, fault.edge_2);
            if (e1 == nullptr || e2 == nullptr) return std::nullopt;
            Box pair;
            add_edge(pair, *e1);
            add_edge(pair, *e2);
            const double largest = half_side(pair);
            // Without a usable crossing point the window shows both edges whole.
            if (fault.points.empty() || !finite(fault.points[0])) {
                return bounded_focus(Vec2{pair.x0 / 2 + pair.x1 / 2, pair.y0 / 2 + pair.y1 / 2}, largest, largest);
            }
            // Close enough to tell the crossing point from the nearest end
            // vertex and from the other crossing point.
            const Vec2 at = fault.points[0];
            double nearest = INFINITY;
            for (Vec2 v : {e1->from, e1->to, e2->from, e2->to}) nearest = std::min(nearest, distance(at, v));
            for (std::size_t k = 1; k < fault.points.size(); ++k) {
                const double d = distance(at, fault.points[k]);
                // A second point at the very same place is ignored, as it would shrink the window
                // to nothing.
                if (d > 0) nearest = std::min(nearest, d);
            }
            // Three times the distance puts the nearest other point a third of the way from the
            // centre to the window's side. A crossing exactly at an end vertex gives 0, and a
            // tenth of the pair's size is used instead.
            return bounded_focus(at, nearest > 0 ? 3 * nearest : largest / 10, largest);
        }
        case FaultKind::middle_point: {
            const ViewEdge* e = find_edge(view, fault.edge_1);
            if (e == nullptr || !e->mid_read) return std::nullopt;
            Box edge;
            add_edge(edge, *e);
            const double chord = distance(e->from, e->to);
            // How far the middle point lies from the bisector.
            const Vec2 half{e->from.x / 2 + e->to.x / 2, e->from.y / 2 + e->to.y / 2};
            double off = 0;
            if (chord > 0) {
                // The offset from the chord's midpoint, projected on the chord. For an edge from
                // (0, 0) to (10, 0) with middle point (4, 3) it is |-1 * 10| / 10 = 1, so the
                // wanted half size is 3; the height of 3 does not count.
                off = std::fabs((e->mid.x - half.x) * (e->to.x - e->from.x) + (e->mid.y - half.y) * (e->to.y - e->from.y)) /
                      chord;
            }
            return bounded_focus(e->mid, off > 0 ? 3 * off : half_side(edge) / 10, std::max(half_side(edge), chord));
        }
        case FaultKind::coincident_vertices: {
            const ViewVertex* a = find_vertex(view, fault.vertex_1);
            const ViewVertex* b = find_vertex(view, fault.vertex_2);
            if (a == nullptr || b == nullptr) return std::nullopt;
            const Vec2 at{a->at.x / 2 + b->at.x / 2, a->at.y / 2 + b->at.y / 2};
            const double apart = distance(a->at, b->at);
            // The coincidence tolerance when they are at exactly one place.
            const double wanted = apart > 0 ? 4 * apart : 2e-6;
            // Taking the maximum with wanted keeps the drawing's size from cutting the window
            // below it. Each vertex then lies an eighth of the half size from the centre.
            return bounded_focus(at, wanted, std::max(half_side(drawing_box(view)), wanted));
        }
    }
    return std::nullopt;
}

ScaleBar scale_bar(double scale, double target_pixels) {
    ScaleBar bar;
    const double wanted = target_pixels / scale;
    // A scale of zero or a NaN ends here, and the bar keeps its defaults.
    if (!std::isfinite(wanted) || !(wanted > 0)) return bar;
    int power = static_cast<int>(std::floor(std::log10(wanted)));
    double unit = std::pow(10.0, power);
    // log10 may land one power off near an exact power of ten.
    if (unit > wanted) unit = std::pow(10.0, --power);
    if (unit * 10 <= wanted) unit = std::pow(10.0, ++power);
    const double ratio = wanted / unit;
    // Picks the largest of 1, 2 and 5 that fits, so the bar does not exceed the target. At 30
    // pixels per unit and a target of 100, wanted is 3.33, the digit is 2 and the bar is 60 pixels
    // long.
    const int digit = ratio >= 5 ? 5 : ratio >= 2 ? 2 : 1;
    bar.length = digit * unit;
    bar.pixels = bar.length * scale;
    bar.label = length_text(bar.length);
    return bar;
}

std::string length_text(double value) {
    if (!std::isfinite(value) || value <= 0) return "0";
    // The small addend keeps a power of ten whose logarithm comes out just below a whole number
    // from dropping to the next lower power.
    const int power = static_cast<int>(std::floor(std::log10(value) + 1e-9));
    char buffer[64];
    if (power >= -4 && power <= 6) {
        // Below 1 there are as many decimals as the first significant digit needs, so 0.02 gives
        // "0.02"; from 1 upwards there are none, so 500 gives "500". Further digits are rounded
        // away, which loses nothing for the one-digit lengths of scale_bar.
        std::snprintf(buffer, sizeof buffer, "%.*f", power < 0 ? -power : 0, value);
    } else {
        // Outside that range the value is one digit and a power, as in "2e7" for 20000000.
        const double digits = value / std::pow(10.0, power);
        std::snprintf(buffer, sizeof buffer, "%.0fe%d", digits, power);
    }
    return buffer;
}

}  // namespace arc_view
