/*
 * Judges three files with the arc checker's own routines and turns the outcome into a drawable
 * view and the console line. check_files opens the streams, obtains an ArcCheck, settles the final
 * verdict by looking for leftover output, and then has view_of_check build the view from that
 * ArcCheck. The drawing is copied only as far as the reading counts go, because a check can stop
 * partway through a file. The verdict and comment travel beside the ArcCheck, since the leftover
 * test can change them after the judgement was made.
 */
#include "check_view.h"

#include <memory>
#include <optional>
#include <utility>

#include "arbiton/stream.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"
#include "fast_pass/fast_pass.h"
#include "judge/validation.h"

namespace arc_view {

using arbiton::operator""_cp866;

namespace {

// The three streams of one check, closed at the end.
struct Streams {
    arbiton::CheckStream input;
    arbiton::CheckStream output;
    arbiton::CheckStream answer;
    Streams() = default;
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;
    // Closes all three on every way out of check_files, even when an earlier open failed and the
    // later streams were not reached.
    ~Streams() {
        input.close();
        output.close();
        answer.close();
    }
};

// The result name conclude shows for a verdict (extra output is shown as a
// presentation error).
arbiton::Text255 verdict_name(arbiton::Verdict verdict) {
    // presentation_error shares the text of extra_output by falling through.
    switch (verdict) {
        case arbiton::ok: return "ok"_cp866;
        case arbiton::partially_correct: return "PC Частично-верный ответ"_cp866;
        case arbiton::wrong_answer: return "WA Неверный ответ"_cp866;
        case arbiton::presentation_error:
        case arbiton::extra_output: return "PE Неверный формат вывода"_cp866;
        case arbiton::judge_failure: return "Облом"_cp866;
    }
    // Reached only for a value outside the listed verdicts, which is shown like a judge failure.
    return "Облом"_cp866;
}

Vec2 vec(const arc::Point& p) { return Vec2{p.x.value(), p.y.value()}; }

// Whether edge k joins two vertices that follow each other in the cycle as
// far as it was read.
bool on_cycle(const arc::ProblemReading& reading, int k) {
    const arc::Problem& p = reading.problem;
    const int a = p.edge_from[k];
    const int b = p.edge_to[k];
    // Edges have no direction here, so 2-1 matches the cycle step from 1 to 2.
    auto joins = [&](int u, int v) { return (a == u && b == v) || (a == v && b == u); };
    // Stops one short of cycle_read because each step looks at place i + 1. With the cycle 1 2 3 4
    // fully read, it tests 1-2, 2-3 and 3-4.
    for (int i = 1; i < reading.cycle_read; ++i) {
        if (joins(p.cycle_order[i], p.cycle_order[i + 1])) return true;
    }
    // The closing step, 4-1 in that example, exists only once the whole cycle was read. With a
    // single vertex it would pair the vertex with itself and mark a loop as a cycle edge, hence
    // the lower bound of 2.
    return reading.cycle_read == p.vertex_count && p.vertex_count >= 2 &&
           joins(p.cycle_order[p.vertex_count], p.cycle_order[1]);
}

// Combines two readings that may have stopped at different places: edge ends come from the test,
// points and middle points from the drawing.
void add_drawing(const arc::ArcCheck& check, View& view) {
    const arc::Problem& problem = check.problem.problem;
    const arc::Drawing& drawing = check.drawing.drawing;
    const int vertices = check.drawing.vertices_read;
    for (int v = 1; v <= vertices; ++v) view.vertices.push_back(ViewVertex{v, vec(drawing.vertex_point[v])});
    for (int k = 1; k <= check.problem.edges_read && k <= problem.edge_count; ++k) {
        const int a = problem.edge_from[k];
        const int b = problem.edge_to[k];
        // An end beyond the vertices read has no point yet. Skipping the edge leaves a gap, so
        // edges are to be identified by their number and not by their index in view.edges.
        if (a > vertices || b > vertices) continue;
        ViewEdge e;
        e.number = k;
        e.from = vec(drawing.vertex_point[a]);
        e.to = vec(drawing.vertex_point[b]);
        e.in_cycle = on_cycle(check.problem, k);
        // This edges_read counts the drawing's edges, not the test's. An edge past it is still
        // added with its ends, but its shape, middle point and circle keep their defaults.
        e.mid_read = k <= check.drawing.edges_read;
        if (e.mid_read) {
            e.mid = Vec2{drawing.edge_mid_x[k].value(), drawing.edge_mid_y[k].value()};
            if (drawing.edge_straight[k]) {
                e.shape = EdgeShape::straight;
            } else if (drawing.edge_has_circle[k]) {
                e.shape = EdgeShape::arc;
                e.centre = Vec2{drawing.edge_circle[k].x.value(), drawing.edge_circle[k].y.value()};
                e.radius = drawing.edge_circle[k].r.value();
            } else {
                // Neither straight nor given a circle, so there is no centre or radius to copy.
                e.shape = EdgeShape::chord;
            }
        }
        view.edges.push_back(e);
    }
}

// The meaning of first and second depends on the fault: an edge number, two vertex numbers or two
// edge numbers.
void add_fault(const arc::ArcCheck& check, View& view) {
    const arc::Judgement& j = check.judgement;
    Fault& fault = view.fault;
    switch (j.fault) {
        case arc::Fault::middle_point:
            fault.kind = FaultKind::middle_point;
            fault.edge_1 = j.first;
            break;
        case arc::Fault::coincident_vertices:
            fault.kind = FaultKind::coincident_vertices;
            fault.vertex_1 = j.first;
            fault.vertex_2 = j.second;
            break;
        case arc::Fault::crossing_edges: {
            fault.kind = FaultKind::crossing;
            fault.edge_1 = j.first;
            fault.edge_2 = j.second;
            // The pair test once more, for the points it computed.
            const arc::PairTest test = arc::edges_cross(check.problem.problem, check.drawing.drawing, j.first, j.second);
            // The count is also held to the array's size. The point that decided the crossing goes
            // to points and the rest to candidates: with two points and crossing_point 1,
            // points[0] is a candidate and points[1] the crossing.
            for (int i = 0; i < test.point_count && i < static_cast<int>(test.points.size()); ++i) {
                (i == test.crossing_point ? fault.points : fault.candidates).push_back(vec(test.points[i]));
            }
            break;
        }
        // Other outcomes leave the view's fault as it was constructed.
        default:
            break;
    }
}

}  // namespace

// Takes the verdict and comment as arguments because they may differ from those in
// check.judgement. They replace whatever names holds in those two fields, converted from code page
// 866 to UTF-8; its other fields are kept.
View view_of_check(const arc::ArcCheck& check, arbiton::Verdict verdict, const arbiton::Text255& comment,
                   const Caption& names) {
    View view;
    view.caption = names;
    view.caption.verdict = arbiton::cp866_to_utf8(verdict_name(verdict).view());
    view.caption.comment = arbiton::cp866_to_utf8(comment.view());
    view.test_read = check.problem_read;
    if (check.problem_read) {
        view.vertex_count = check.problem.problem.vertex_count;
        view.edge_count = check.problem.problem.edge_count;
    }
    // Without a drawing there are no points to show, and the crossing test that add_fault repeats
    // would have nothing to work on.
    if (check.drawing_read) {
        add_drawing(check, view);
        add_fault(check, view);
    }
    return view;
}

CheckedView check_files(const std::string& input_path, const std::string& output_path, const std::string& answer_path) {
    // Heap: three read blocks.
    const auto streams = std::make_unique<Streams>();
    arc::ArcCheck check;
    // Opened in the checker's order; the first file that cannot be opened
    // (a missing output, a folder) gives the verdict.
    const std::optional<arbiton::StreamFailure> missing = arbiton::catch_stream_failure([&] {
        arbiton::open_stream(streams->input, input_path, arbiton::role_input);
        arbiton::open_stream(streams->output, output_path, arbiton::role_output);
        arbiton::open_stream(streams->answer, answer_path, arbiton::role_answer);
    });
    if (missing) {
        // Only the judgement is filled in; the rest of check stays as constructed, and the view is
        // built from that.
        check.judgement = arc::reading_failure(*missing);
    } else {
        check = arc::judge_arc_check(streams->input, streams->output, streams->answer, arc::fast_crossing_pass);
    }

    CheckedView result;
    result.verdict = check.judgement.verdict;
    result.comment = check.judgement.comment;
    // Only an ok can be downgraded here; any other verdict stands whatever follows in the output.
    if (result.verdict == arbiton::ok && !missing) {
        // What conclude tests before it reports an ok.
        bool left = false;
        const std::optional<arbiton::StreamFailure> failure = arbiton::catch_stream_failure([&] {
            // Blanks go first, so that output ending in blanks alone still reaches the end of the
            // file, while a further "7" would set left.
            streams->output.skip_chars(arbiton::blank_chars);
            left = !streams->output.at_eof();
        });
        if (failure) {
            // A failure while skipping blanks overrides the ok, just as one during the judgement
            // would.
            const arc::Judgement j = arc::reading_failure(*failure);
            result.verdict = j.verdict;
            result.comment = j.comment;
        } else if (left) {
            result.verdict = arbiton::extra_output;
            result.comment = "Лишняя информация в выходном файле"_cp866;
        }
    }

    // The marks come from the judgement and remain even if the verdict changed afterwards. The
    // count must not be negative, as the cast would make it enormous.
    result.console.assign(static_cast<std::size_t>(check.judgement.dots), '.');
    result.console += verdict_name(result.verdict).str();
    // Both spaces are written even around an empty comment: 3 dots and an ok give "...ok", two
    // spaces and the line end.
    result.console += (" "_cp866 + result.comment + " "_cp866).str();
    result.console += "\r\n";
    result.view = view_of_check(check, result.verdict, result.comment, Caption{"", "", input_path, output_path, answer_path});
    // Has to come last, since the dots and the view above are taken from check before it is moved
    // away.
    result.check = std::move(check);
    return result;
}

}  // namespace arc_view
