#include "judge/drawing.h"

#include <cmath>

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"

namespace arc {

using arbiton::operator""_cp866;

Drawing blank_drawing(const Problem& problem) {
    const std::size_t vertices = static_cast<std::size_t>(problem.vertex_count) + 1;
    const std::size_t edges = static_cast<std::size_t>(problem.edge_count) + 1;
    Drawing drawing;
    drawing.vertex_x.assign(vertices, Stored{});
    drawing.vertex_y.assign(vertices, Stored{});
    drawing.vertex_point.assign(vertices, Point{});
    drawing.edge_mid_x.assign(edges, Stored{});
    drawing.edge_mid_y.assign(edges, Stored{});
    drawing.edge_straight.assign(edges, false);
    drawing.edge_circle.assign(edges, Circle{});
    drawing.edge_has_circle.assign(edges, false);
    return drawing;
}

void prepare_arc_circle(const Problem& problem, Drawing& drawing, int e) {
    // From-vertex, middle point, to-vertex, in this order.
    const std::optional<Circle> circle =
        circle_through(drawing.vertex_point[problem.edge_from[e]], Point{drawing.edge_mid_x[e], drawing.edge_mid_y[e]},
                       drawing.vertex_point[problem.edge_to[e]]);
    drawing.edge_has_circle[e] = circle.has_value();
    drawing.edge_circle[e] = circle.value_or(Circle{});
}

namespace detail {

// A coordinate; a value the tables cannot hold is refused with its token
// named: a valid real beyond the double range, or one so large that squared
// distances would overflow.
static Stored read_coordinate(arbiton::CheckStream& stream) {
    arbiton::Text255 token{arbiton::Text255::Unfilled{}};
    const extended number = arbiton::read_real(stream, &token);
    if (std::fabs(number) > max_coordinate) {
        arbiton::stream_error(stream, arbiton::presentation_error,
                              " Слишком большое число "_cp866 + '"' + token + '"' +
                                  " (ожидалось вещественное не более 1e153 по модулю)"_cp866);
    }
    return rounded(number);
}

// The reading; a problem of the stream escapes through stream_error.
static void read_numbers(arbiton::CheckStream& output, const Problem& problem, DrawingReading& reading) {
    Drawing& d = reading.drawing;
    for (int v = 1; v <= problem.vertex_count; ++v) {
        d.vertex_x[v] = read_coordinate(output);
        d.vertex_y[v] = read_coordinate(output);
        d.vertex_point[v] = Point{d.vertex_x[v], d.vertex_y[v]};
        reading.vertices_read = v;
    }
    for (int k = 1; k <= problem.edge_count; ++k) {
        d.edge_mid_x[k] = read_coordinate(output);
        d.edge_mid_y[k] = read_coordinate(output);
        const int a = problem.edge_from[k];
        const int b = problem.edge_to[k];
        // The midpoint test 2*M = A + B as a box test on the doubled
        // coordinates; each argument is rounded.
        const Stored twice_mid_x = rounded(2 * d.edge_mid_x[k]);
        const Stored ends_x = rounded(d.vertex_x[a] + d.vertex_x[b]);
        if (reals_equal(twice_mid_x, ends_x)) {
            const Stored twice_mid_y = rounded(2 * d.edge_mid_y[k]);
            const Stored ends_y = rounded(d.vertex_y[a] + d.vertex_y[b]);
            if (reals_equal(twice_mid_y, ends_y)) d.edge_straight[k] = true;
        }
        prepare_arc_circle(problem, d, k);
        reading.edges_read = k;
    }
}

}  // namespace detail

DrawingReading read_drawing(arbiton::CheckStream& output, const Problem& problem) {
    DrawingReading reading;
    reading.drawing = blank_drawing(problem);
    const std::optional<arbiton::StreamFailure> stream_failure =
        arbiton::catch_stream_failure([&] { detail::read_numbers(output, problem, reading); });
    if (stream_failure) reading.failure = reading_failure(*stream_failure);
    return reading;
}

}  // namespace arc
