// How far each of arc_solver's answers is from a crossing the checker would
// report between two arcs: for every pair of arcs and every common point of
// their circles as the checker's pair test computes it, the safety with
// which the test leaves the point out, the larger of
//   1e-6 / (L1 distance to the nearest end vertex of the two arcs)   (closeness)
//   1e-6 / (the smaller of the two side products)                     (membership)
// (infinite when a side product is 0 or less); the test counts the point
// exactly when both are below 1. Prints, per folder, the smallest safety,
// the pair and point where it occurs, and how many points lie within 1e-2
// of a vertex without being taken for it (drifted points).
// The drawing is read by the checker's own reader and each pair goes
// through the checker's own test, apart from the solver's choice of
// positions (which rates the same safety on its own records).
//
// usage: arc_solver_crossing_margins FOLDER...   (each with input.txt and answer.txt)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "arbiton/stream.h"
#include "judge/crossings.h"
#include "judge/drawing.h"
#include "judge/problem.h"
#include "model/geometry.h"

namespace {

// The side product of point x with respect to the arc e, as the checker's
// side test forms it.
arc::extended side_product(const arc::Problem& problem, const arc::Drawing& drawing, int e, const arc::Point& x) {
    const arc::Line line = arc::line_through(drawing.vertex_point[problem.edge_from[e]],
                                             drawing.vertex_point[problem.edge_to[e]]);
    const arc::extended a = line.a, b = line.b, c = line.c;
    const arc::extended middle = (a * drawing.edge_mid_x[e] + b * drawing.edge_mid_y[e]) + c;
    const arc::extended point = (a * x.x + b * x.y) + c;
    return middle * point;
}

struct Worst {
    double safety = INFINITY;
    int first = 0, second = 0;
    double distance = 0, side = 0;
    long long points = 0, drifted = 0;
};

Worst measure(const arc::Problem& problem, const arc::Drawing& drawing) {
    Worst worst;
    const int m = problem.edge_count;
    for (int i = 1; i <= m; ++i) {
        if (drawing.edge_straight[i]) continue;
        for (int j = i + 1; j <= m; ++j) {
            if (drawing.edge_straight[j]) continue;
            const arc::PairTest test = arc::arc_crosses_arc(problem, drawing, i, j);
            for (int k = 0; k < test.point_count; ++k) {
                const arc::Point& x = test.points[static_cast<std::size_t>(k)];
                double distance = INFINITY;
                for (const int v : {problem.edge_from[i], problem.edge_to[i], problem.edge_from[j], problem.edge_to[j]}) {
                    distance = std::min(distance, std::fabs(x.x.value() - drawing.vertex_x[v].value()) +
                                                      std::fabs(x.y.value() - drawing.vertex_y[v].value()));
                }
                const double side = static_cast<double>(
                    std::min(side_product(problem, drawing, i, x), side_product(problem, drawing, j, x)));
                const double safety = std::max(1e-6 / distance, side <= 0 ? INFINITY : 1e-6 / side);
                ++worst.points;
                if (distance >= 1e-6 && distance < 1e-2) ++worst.drifted;
                if (safety < worst.safety) worst = Worst{safety, i, j, distance, side, worst.points, worst.drifted};
            }
        }
    }
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: arc_solver_crossing_margins FOLDER...\n");
        return 2;
    }
    int status = 0;
    for (int f = 1; f < argc; ++f) {
        const std::string folder = argv[f];
        arbiton::CheckStream input;
        arbiton::CheckStream answer;
        arbiton::open_stream(input, folder + "/input.txt", arbiton::role_input);
        arbiton::open_stream(answer, folder + "/answer.txt", arbiton::role_output);
        const arc::ProblemReading problem = arc::read_problem_input(input);
        const arbiton::Text255 first_line = answer.read_line();
        if (problem.failure || !first_line.view().starts_with("YES")) {
            std::printf("%s: no drawing\n", folder.c_str());
            continue;
        }
        const arc::DrawingReading drawing = arc::read_drawing(answer, problem.problem);
        if (drawing.failure) {
            std::printf("%s: the drawing cannot be read\n", folder.c_str());
            status = 1;
            continue;
        }
        const Worst worst = measure(problem.problem, drawing.drawing);
        std::printf("%s: n %d, m %d, points %lld, drifted %lld, smallest safety %.3g (arcs %d and %d: L1 distance "
                    "%.3g from the nearest end vertex, smaller side product %.3g)\n",
                    folder.c_str(), problem.problem.vertex_count, problem.problem.edge_count, worst.points,
                    worst.drifted, worst.safety, worst.first, worst.second, worst.distance, worst.side);
        if (!(worst.safety > 1)) status = 1;
    }
    return status;
}
