// arc_view's exact opinion on decoded drawings: byte 0 gives the vertex
// count (2..7) and the chord count (1..8); byte 1 a scale (1e-9 to 1e150)
// and byte 2 an offset (0 to 1e12) of the whole drawing; per vertex two
// 8-bit grid coordinates with a nudge of a few ulps; per edge its two ends
// and its shape (the chord's midpoint, a bulge of 1e-12 to 4 half-chords,
// the midpoint nudged by an amount near the reader's straight test, or a
// point on the chord's line). The drawing is read as the reader reads it and
// judged by the checker, then:
// - the exact opinion's report starts with "exact: agrees" or "exact: differs";
// - its meeting pair is (0, 0) or in 1..m with i < j, with a finite point;
// - the exact judgement is the same with and without the filter in doubles.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_reader.h"
#include "exact/exact_judgement.h"
#include "fast_pass/fast_pass.h"
#include "judge/validation.h"
#include "model/geometry.h"

namespace {

using fuzz::Bytes;

// The drawing of a failing input, to rebuild it.
std::string drawing_text(const arc::Problem& problem, const arc::Drawing& drawing) {
    std::string text;
    char line[160];
    for (int v = 1; v <= problem.vertex_count; ++v) {
        std::snprintf(line, sizeof line, "vertex %d: %.17g %.17g\n", v, drawing.vertex_x[v].value(),
                      drawing.vertex_y[v].value());
        text += line;
    }
    for (int k = 1; k <= problem.edge_count; ++k) {
        std::snprintf(line, sizeof line, "edge %d: %d-%d middle %.17g %.17g%s\n", k, problem.edge_from[k],
                      problem.edge_to[k], drawing.edge_mid_x[k].value(), drawing.edge_mid_y[k].value(),
                      drawing.edge_straight[k] ? " straight" : "");
        text += line;
    }
    return text;
}

[[noreturn]] void fail(const char* what, const std::string& report) {
    std::fprintf(stderr, "fuzz_arc_exact: %s\n%s\n", what, report.c_str());
    std::abort();
}

double nudged(double v, std::uint8_t how) {
    const int ulps = (how & 7) - 3;
    for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, ulps > 0 ? INFINITY : -INFINITY);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    const std::uint8_t counts = in.next();
    const int n = 2 + counts % 6;
    const int m = 1 + (counts >> 4) % 8;
    const double scale = std::pow(10.0, -9 + (in.next() % 160));
    const double offset = std::pow(10.0, in.next() % 13) * ((in.next() & 1) ? 1 : 0);

    arc::ArcCheck check;
    arc::Problem& problem = check.problem.problem;
    problem.vertex_count = static_cast<std::int16_t>(n);
    problem.edge_count = static_cast<std::int16_t>(m);
    std::vector<double> xs(n + 1), ys(n + 1);
    for (int v = 1; v <= n; ++v) {
        xs[v] = nudged(offset + scale * (static_cast<int>(in.next()) - 128), in.next());
        ys[v] = nudged(offset + scale * (static_cast<int>(in.next()) - 128), in.next());
        if (!(std::fabs(xs[v]) <= 1e153) || !(std::fabs(ys[v]) <= 1e153)) return -1;
    }
    std::vector<std::uint8_t> shapes(m + 1);
    for (int k = 1; k <= m; ++k) {
        const int u = 1 + in.next() % n;
        int v = 1 + in.next() % (n - 1);
        if (v >= u) ++v;
        problem.edge_from[k] = static_cast<std::uint8_t>(u);
        problem.edge_to[k] = static_cast<std::uint8_t>(v);
        shapes[k] = in.next();
    }
    arc::Drawing& drawing = check.drawing.drawing;
    drawing = arc::blank_drawing(problem);
    for (int v = 1; v <= n; ++v) {
        drawing.vertex_x[v] = xs[v];
        drawing.vertex_y[v] = ys[v];
        drawing.vertex_point[v] = arc::Point{xs[v], ys[v]};
    }
    for (int k = 1; k <= m; ++k) {
        const double ax = xs[problem.edge_from[k]], ay = ys[problem.edge_from[k]];
        const double bx = xs[problem.edge_to[k]], by = ys[problem.edge_to[k]];
        const double hx = (ax + bx) / 2, hy = (ay + by) / 2;
        double mx = hx, my = hy;
        const std::uint8_t shape = shapes[k];
        switch (shape % 4) {
            case 0: break;
            case 1: {
                const double bulge = (shape & 4 ? -1 : 1) * std::pow(10.0, -12 + (shape >> 3) % 13) * 4;
                mx = hx - (by - ay) * bulge / 2;
                my = hy + (bx - ax) * bulge / 2;
                break;
            }
            case 2:
                mx = hx + (shape & 4 ? 4.9e-6 : 5.1e-6);
                my = hy + (shape & 8 ? 0 : 4.9e-6);
                break;
            default:
                mx = ax + (bx - ax) * 0.75;
                my = ay + (by - ay) * 0.75;
                break;
        }
        if (!std::isfinite(mx) || !std::isfinite(my) || std::fabs(mx) > 1e153 || std::fabs(my) > 1e153) return -1;
        drawing.edge_mid_x[k] = mx;
        drawing.edge_mid_y[k] = my;
        // The reader's straight test.
        const arc::Stored twice_x = arc::rounded(2 * arc::extended(drawing.edge_mid_x[k]));
        const arc::Stored ends_x = arc::rounded(arc::extended(drawing.vertex_x[problem.edge_from[k]]) +
                                                arc::extended(drawing.vertex_x[problem.edge_to[k]]));
        const arc::Stored twice_y = arc::rounded(2 * arc::extended(drawing.edge_mid_y[k]));
        const arc::Stored ends_y = arc::rounded(arc::extended(drawing.vertex_y[problem.edge_from[k]]) +
                                                arc::extended(drawing.vertex_y[problem.edge_to[k]]));
        drawing.edge_straight[k] = arc::reals_equal(twice_x, ends_x) && arc::reals_equal(twice_y, ends_y);
        arc::prepare_arc_circle(problem, drawing, k);
    }
    check.problem_read = true;
    check.drawing_read = true;
    check.drawing.vertices_read = n;
    check.drawing.edges_read = m;
    check.judgement = arc::validate_drawing(problem, drawing, arc::fast_crossing_pass);

    const arc_exact::ExactOpinion o0 = arc_exact::exact_opinion(check);
    arc_exact::ExactOpinion o = o0;
    o.report += drawing_text(problem, drawing);
    // FUZZ_ARC_EXACT_PRINT in the environment: every drawing and its report, to rebuild one.
    static const bool print = std::getenv("FUZZ_ARC_EXACT_PRINT") != nullptr;
    if (print) std::fprintf(stderr, "%s\n", o.report.c_str());
    const std::string first = o.report.substr(0, o.report.find('\n'));
    if (first != (o.agrees ? "exact: agrees" : "exact: differs")) fail("the report's first line", o.report);
    const arc_exact::ExactJudgement& x = o.exact;
    if (x.meeting_1 != 0 && !(x.meeting_1 >= 1 && x.meeting_1 < x.meeting_2 && x.meeting_2 <= m)) {
        fail("a meeting pair out of order", o.report);
    }
    if (x.meeting_1 != 0 && (!std::isfinite(x.meeting_x) || !std::isfinite(x.meeting_y))) fail("a meeting point", o.report);
    const arc_exact::ExactJudgement full = arc_exact::judge_exactly(problem, drawing, false);
    if (full.meeting_1 != x.meeting_1 || full.meeting_2 != x.meeting_2 || full.meeting != x.meeting) {
        fail("the filter in doubles changed the judgement", o.report + "unfiltered pair " +
                                                                std::to_string(full.meeting_1) + " " +
                                                                std::to_string(full.meeting_2) + " kind " +
                                                                std::to_string(static_cast<int>(full.meeting)) + " at " +
                                                                std::to_string(full.meeting_x) + " " +
                                                                std::to_string(full.meeting_y));
    }
    return 0;
}
