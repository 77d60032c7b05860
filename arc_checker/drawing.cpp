#include "drawing.h"

#include <cmath>

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/stream.h"
#include "arbiton/text.h"

namespace arc {

using arbiton::operator""_cp866;

double vertex_x[max_vertices + 1] = {};
double vertex_y[max_vertices + 1] = {};
Point vertex_point[max_vertices + 1] = {};
double* edge_mid_x = nullptr;
double* edge_mid_y = nullptr;
bool edge_straight[max_edges + 1] = {};

namespace detail {

void obtain_middle_point_blocks() {
    // Never released: the globals keep them reachable to the end of the run.
    if (edge_mid_x == nullptr) edge_mid_x = new double[max_edges + 1]();
    if (edge_mid_y == nullptr) edge_mid_y = new double[max_edges + 1]();
}

// A coordinate; a value the tables cannot hold is refused with its token
// named: a valid real beyond the double range, or one so large that squared
// distances would overflow.
static double read_coordinate() {
    arbiton::CheckStream& stream = arbiton::contestant_output;
    arbiton::Text255 token;
    const long double number = arbiton::read_real(stream, &token);
    if (std::fabs(number) > max_coordinate) {
        arbiton::stream_error(stream, arbiton::presentation_error,
                              " Слишком большое число "_cp866 + '"' + token + '"' +
                                  " (ожидалось вещественное не более 1e153 по модулю)"_cp866);
    }
    const double value = number;
    return value;
}

}  // namespace detail

void read_drawing() {
    detail::obtain_middle_point_blocks();
    for (int v = 1; v <= vertex_count; ++v) {
        vertex_x[v] = detail::read_coordinate();
        vertex_y[v] = detail::read_coordinate();
        vertex_point[v] = Point{vertex_x[v], vertex_y[v]};
    }
    for (int k = 1; k <= edge_count; ++k) {
        edge_mid_x[k] = detail::read_coordinate();
        edge_mid_y[k] = detail::read_coordinate();
        const int a = edge_from[k];
        const int b = edge_to[k];
        // A box test on the doubled coordinates; each argument is a double.
        const double twice_mid_x = 2 * extended(edge_mid_x[k]);
        const double ends_x = extended(vertex_x[a]) + extended(vertex_x[b]);
        if (reals_equal(twice_mid_x, ends_x)) {
            const double twice_mid_y = 2 * extended(edge_mid_y[k]);
            const double ends_y = extended(vertex_y[a]) + extended(vertex_y[b]);
            if (reals_equal(twice_mid_y, ends_y)) edge_straight[k] = true;
        }
    }
}

}  // namespace arc
