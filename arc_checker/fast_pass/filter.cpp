#include "fast_pass/filter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace arc::detail {

// The float next to f towards -infinity (down) or +infinity, for a finite
// f, by its bits (nextafter without a library call).
static float float_step(float f, bool down) {
    if (f == 0) return down ? -0x1p-149F : 0x1p-149F;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    // Away from zero when the step goes the way of f's sign.
    const bool away = (f < 0) == down;
    return std::bit_cast<float>(away ? bits + 1 : bits - 1);
}

static float float_down(double v) {
    if (std::isnan(v)) return -INFINITY;
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v) f = std::isinf(f) ? std::numeric_limits<float>::max() : float_step(f, true);
    return f;
}

static float float_up(double v) {
    if (std::isnan(v)) return INFINITY;
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::isinf(f) ? -std::numeric_limits<float>::max() : float_step(f, false);
    return f;
}

// (v - o) * s, a power of two s: the subtraction rounds once (2^-53 of the
// result, and 2^-1074 where the scaled value is subnormal), bounded here
// with room by 2^-50 relative and 2^-70 absolute.
static float scaled_down(double v, double o, double s) {
    if (std::isinf(v)) return static_cast<float>(v);
    const double t = (v - o) * s;
    return float_down(t - std::fabs(t) * 0x1p-50 - 0x1p-70);
}

static float scaled_up(double v, double o, double s) {
    if (std::isinf(v)) return static_cast<float>(v);
    const double t = (v - o) * s;
    return float_up(t + std::fabs(t) * 0x1p-50 + 0x1p-70);
}

// The extent of the bounded regions and circles of a part of the edges
// (combined over the parts in any order: minima and maxima that skip NaN as
// std::min and std::max do when the running value is never NaN).
struct Extent {
    double lo_x = INFINITY, hi_x = -INFINITY, lo_y = INFINITY, hi_y = -INFINITY;

    void add(const EdgeShape& s) {
        if (s.unbounded) return;
        if (!s.empty) {
            lo_x = std::min(lo_x, s.x0), hi_x = std::max(hi_x, s.x1);
            lo_y = std::min(lo_y, s.y0), hi_y = std::max(hi_y, s.y1);
        }
        if (s.arc) {
            lo_x = std::min(lo_x, s.cx - s.outer), hi_x = std::max(hi_x, s.cx + s.outer);
            lo_y = std::min(lo_y, s.cy - s.outer), hi_y = std::max(hi_y, s.cy + s.outer);
        }
    }
    void add(const Extent& e) {
        lo_x = std::min(lo_x, e.lo_x), hi_x = std::max(hi_x, e.hi_x);
        lo_y = std::min(lo_y, e.lo_y), hi_y = std::max(hi_y, e.hi_y);
    }
};

// The filter's frame: its values are (v - o) * scale, o the drawing's centre.
struct FilterFrame {
    double ox = 0, oy = 0, scale = 1;
    bool usable = false;
};

static FilterFrame frame_of(const Extent& x) {
    FilterFrame frame;
    frame.ox = (x.lo_x + x.hi_x) / 2, frame.oy = (x.lo_y + x.hi_y) / 2;
    const double extent =
        std::max(std::max(x.hi_x - frame.ox, frame.ox - x.lo_x), std::max(x.hi_y - frame.oy, frame.oy - x.lo_y)) *
        (1 + pad);
    int exponent = 0;
    std::frexp(extent, &exponent);
    frame.usable = finite(frame.ox) && finite(frame.oy) && finite(extent) && extent > 0 && exponent > -900 &&
                   exponent < 900;
    if (frame.usable) frame.scale = std::ldexp(1.0, -exponent);
    return frame;
}

// Entry e of every array: an inverted box (an empty region, or no edge at e
// = 0), an unbounded box for an unbounded edge, else the edge's region and
// tube.
static void fill_filter_entry(Filter& f, const FilterFrame& frame, const EdgeShape* shape, std::size_t e) {
    const float box_lo = INFINITY, box_hi = -INFINITY;
    f.x0[e] = f.y0[e] = box_lo;
    f.x1[e] = f.y1[e] = box_hi;
    f.cx[e] = f.cy[e] = f.outer[e] = f.inner[e] = f.slop[e] = 0.0F;
    f.arc_mask[e] = 0;
    if (shape == nullptr) return;
    const EdgeShape& s = *shape;
    const double ox = frame.ox, oy = frame.oy, scale = frame.scale;
    if (s.unbounded) {
        f.x0[e] = f.y0[e] = -INFINITY;
        f.x1[e] = f.y1[e] = INFINITY;
        return;
    }
    if (!s.empty) {
        f.x0[e] = scaled_down(s.x0, ox, scale), f.x1[e] = scaled_up(s.x1, ox, scale);
        f.y0[e] = scaled_down(s.y0, oy, scale), f.y1[e] = scaled_up(s.y1, oy, scale);
    }
    if (s.arc) {
        constexpr double floor = 0x1p-40;
        const double tx = (s.cx - ox) * scale, ty = (s.cy - oy) * scale;
        f.cx[e] = static_cast<float>(tx), f.cy[e] = static_cast<float>(ty);
        // The float centre's distance from the exact scaled one, above
        // the sum of its two coordinates' errors.
        const double slop = (std::fabs(f.cx[e] - tx) + std::fabs(f.cy[e] - ty) +
                             (std::fabs(tx) + std::fabs(ty)) * 0x1p-50 + 0x1p-70) *
                            (1 + pad);
        f.slop[e] = float_up(slop);
        f.outer[e] = float_up(std::max((s.outer * scale + slop) * (1 + pad), floor));
        const double inner = (s.inner * scale - slop) * (1 - pad);
        f.inner[e] = inner >= floor ? float_down(inner) : 0.0F;
        f.arc_mask[e] = -1;
    }
}

// The float filter's slack on each comparison: above the relative error of
// the few float operations on each side (2^-24 each, eight at most).
constexpr float float_slack = 1 + 0x1p-18F;

// Whether the first filter keeps the pair (i, j): unless the float boxes are
// apart or, for two arcs that are surely not steep (the centres' line within
// the slope 16 of the x axis, whatever the centres' rounding; the rest are
// kept), the float annuli are apart: the disks of the outer radii apart, or
// one disk inside the other's inner one. Each float region holds the double
// one, and each comparison holds with its slack for the exact values. Not
// steep: with S = slop_i + slop_j, which bounds the error of both float
// centres along each axis, 16 |dx| >= |dy| (1 + 2^-18) + 18 S in float
// (four roundings of 2^-24) gives 16 |dx| >= |dy| (1 + 2^-20) for the exact
// scaled differences, so 16 |a| >= |b| for the test's rounded radical line
// (2 (q - p), one unit each): finer_start's beta <= 16.
bool filter_keeps(const Filter& f, int i, int j) {
    if (!f.usable) return true;
    const bool overlap = f.x1[i] >= f.x0[j] && f.x1[j] >= f.x0[i] && f.y1[i] >= f.y0[j] && f.y1[j] >= f.y0[i];
    const float dx = f.cx[j] - f.cx[i], dy = f.cy[j] - f.cy[i];
    const float d2 = dx * dx + dy * dy;
    const float both = f.outer[i] + f.outer[j];
    const bool far = d2 > both * both * float_slack;
    const float gi = f.inner[i] - f.outer[j], gj = f.inner[j] - f.outer[i];
    const float least = 0x1p-40F;
    const bool inside = (gi > least && d2 * float_slack < gi * gi) || (gj > least && d2 * float_slack < gj * gj);
    const bool steep = std::fabs(dx) * 16 < std::fabs(dy) * float_slack + (f.slop[i] + f.slop[j]) * 18;
    const bool arcs = f.arc_mask[i] != 0 && f.arc_mask[j] != 0;
    return (overlap && !(arcs && (far || inside))) || (arcs && steep);
}

Filter build_filter(const std::vector<EdgeShape>& shapes, const std::vector<int>& group_of) {
    const std::size_t n = shapes.size();
    Filter f;
    for (auto* v : {&f.x0, &f.x1, &f.y0, &f.y1, &f.cx, &f.cy, &f.outer, &f.inner, &f.slop}) v->assign(n, 0.0F);
    f.arc_mask.assign(n, 0);
    Extent extent;
    for (std::size_t e = 1; e < n; ++e) {
        if (group_of[e] < 0) extent.add(shapes[e]);
    }
    const FilterFrame frame = frame_of(extent);
    f.usable = frame.usable;
    for (std::size_t e = 0; e < n; ++e) {
        fill_filter_entry(f, frame, e == 0 || group_of[e] >= 0 ? nullptr : &shapes[e], e);
    }
    return f;
}

}  // namespace arc::detail
