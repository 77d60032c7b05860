// Whole checks run in-process on files, for what the case folders of
// tests/cases/arc_checker do not show: the library reader's own message,
// the shapes read_drawing gives, and drawings built in code near the
// tolerances of the validation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/stream.h"
#include "arbiton/testing.h"
#include "arbiton/text.h"
#include "fast_pass/fast_pass.h"
#include "judge/drawing.h"
#include "judge/flow.h"
#include "process.h"

namespace arc {
namespace {

std::string cp866(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(arbiton::utf8_to_cp866_string(utf8, out)) << utf8;
    return out;
}

// The console line of a run without a result file.
std::string line(const std::string& name, const std::string& comment) {
    return cp866(name + " " + comment + " ") + "\r\n";
}
std::string ok_line(const std::string& comment = "") { return line("ok", comment); }
std::string wa_line(const std::string& comment) { return line("WA Неверный ответ", comment); }

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = e2e::make_temp_dir(); }
    void TearDown() override { e2e::remove_tree(dir_); }

    void write(const char* name, const std::string& bytes) {
        std::ofstream file(dir_ + "/" + name, std::ios::binary);
        file << bytes;
    }

    arbiton::testing::CheckRun run(const std::string& input, const std::string& output, const std::string& answer) {
        write("input.txt", input);
        write("output.txt", output);
        write("answer.txt", answer);
        return arbiton::testing::run_check(
            {"arc_checker", dir_ + "/input.txt", dir_ + "/output.txt", dir_ + "/answer.txt"}, [] { run_arc_check(fast_crossing_pass); });
    }

    void expect_run(const char* name, const std::string& input, const std::string& output,
                    const std::string& answer, int exit_code, const std::string& console) {
        const arbiton::testing::CheckRun r = run(input, output, answer);
        EXPECT_EQ(r.exit_code, exit_code) << name;
        EXPECT_EQ(r.console, console) << name << "\n" << arbiton::cp866_to_utf8(r.console);
    }

    std::string dir_;
};

// A triangle of straight edges.
const std::string triangle_input = "3 3\n1 2\n2 3\n3 1\n1 2 3\n";

TEST_F(RunTest, ANonRealIsReportedAsTheLibraryReaderReportsIt) {
    write("output.txt", "1.2.3");
    const arbiton::testing::CheckRun library = arbiton::testing::run_check(
        {"reader", dir_ + "/output.txt", dir_ + "/output.txt", dir_ + "/output.txt"},
        [] { arbiton::read_real(arbiton::contestant_output); });
    ASSERT_TRUE(library.ended);
    const std::string library_console = library.console;
    expect_run("the same token", triangle_input, "YES\n0 0 1.2.3", "YES\n", 3, library_console);
}

TEST_F(RunTest, Classification) {
    // Edge 1 from (0, 0) to (10, 0); the shape read_drawing gives it for a
    // middle point, whatever the verdict later.
    Problem problem;
    problem.vertex_count = 2;
    problem.edge_count = 1;
    problem.edge_from[1] = 1;
    problem.edge_to[1] = 2;
    struct Case {
        const char* name;
        std::string drawing;
        bool straight;
    };
    const Case cases[] = {
        {"exact midpoint", "0 0 10 0 5 0", true},
        {"0.000004 off in x and in y", "0 0 10 0 5.000004 0.000004", true},
        {"0.000004 off in x and -0.000004 in y", "0 0 10 0 4.999996 -0.000004", true},
        {"0.000006 off in x", "0 0 10 0 5.000006 0", false},
        {"0.000006 off in y", "0 0 10 0 5 0.000006", false},
        {"off the chord", "0 0 10 0 5 3", false},
        // Both ends at one position and the middle point there too.
        {"one position", "3 3 3 3 3 3", true},
    };
    for (const auto& c : cases) {
        write("output.txt", c.drawing);
        const auto stream = std::make_unique<arbiton::CheckStream>();
        arbiton::open_stream(*stream, dir_ + "/output.txt", arbiton::role_output);
        const DrawingReading reading = read_drawing(*stream, problem);
        stream->close();
        ASSERT_FALSE(reading.failure) << c.name;
        EXPECT_EQ(reading.drawing.edge_straight[1], c.straight) << c.name;
    }
}

TEST_F(RunTest, MiddlePoints) {
    // A straight edge of length 10 passes while its middle point is off the
    // midpoint along the chord by at most about 2.5e-7 * 10.
    const std::string input = "2 1\n1 2\n1 2\n";
    struct Case {
        const char* name;
        std::string drawing;
        std::string console;
        int exit_code;
    };
    const Case cases[] = {
        {"exact midpoint", "0 0 10 0 5 0", ok_line(), 0},
        {"off by 2.4e-6 along the chord", "0 0 10 0 5.0000024 0", ok_line(), 0},
        {"off by 2.6e-6 along the chord", "0 0 10 0 5.0000026 0", wa_line("А это вовсе не середина! (1-e ребро)"), 2},
        {"off the chord but halfway", "0 0 10 0 5 3", ok_line(), 0},
        {"not halfway", "0 0 10 0 4 3", wa_line("А это вовсе не середина! (1-e ребро)"), 2},
    };
    for (const auto& c : cases) expect_run(c.name, input, "YES\n" + c.drawing, "YES\n", c.exit_code, c.console);
}

TEST_F(RunTest, CoincidentVertices) {
    // A triangle whose first two vertices are close; straight edges with
    // exact midpoints.
    struct Case {
        const char* name;
        double x;
        double y;
        bool coincide;
    };
    const Case cases[] = {
        {"0.0000006 and 0.0000003 apart", 0.0000006, 0.0000003, true},
        {"0.000001 apart in x", 0.000001, 0, true},
        {"0.000002 apart in x", 0.000002, 0, false},
    };
    for (const auto& c : cases) {
        char drawing[512];
        std::snprintf(drawing, sizeof drawing, "YES\n0 0 %.17g %.17g 5 5\n%.17g %.17g %.17g %.17g %.17g %.17g\n", c.x,
                      c.y, c.x / 2, c.y / 2, (c.x + 5) / 2, (c.y + 5) / 2, 2.5, 2.5);
        expect_run(c.name, triangle_input, drawing, "YES\n", c.coincide ? 2 : 0,
                   c.coincide ? wa_line("Вершины 1 и 2 совпадают") : ok_line());
    }
}

// Vertices 1..8 of a regular octagon, as text.
std::string octagon_vertices() {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        char buffer[64];
        const double t = i * std::acos(-1.0) / 4;
        std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", 10 * std::cos(t), 10 * std::sin(t));
        text += buffer;
    }
    return text;
}

// Straight edges between octagon vertices (numbered from 1) with midpoints.
std::string octagon_drawing(const std::vector<std::pair<int, int>>& edges) {
    std::string text = "YES\n" + octagon_vertices();
    for (const auto& [a, b] : edges) {
        const double ta = (a - 1) * std::acos(-1.0) / 4;
        const double tb = (b - 1) * std::acos(-1.0) / 4;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", (10 * std::cos(ta) + 10 * std::cos(tb)) / 2,
                      (10 * std::sin(ta) + 10 * std::sin(tb)) / 2);
        text += buffer;
    }
    return text;
}

std::string input_of(int n, const std::vector<std::pair<int, int>>& edges) {
    std::string text = std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
    for (const auto& [a, b] : edges) text += std::to_string(a) + " " + std::to_string(b) + "\n";
    for (int v = 1; v <= n; ++v) text += std::to_string(v) + " ";
    return text + "\n";
}

TEST_F(RunTest, FirstCrossingPairInOrder) {
    // Crossing pairs (2, 5), (3, 4) and (3, 5), with (2, 5) first (the case
    // folder first_crossing_pair_in_order); without (2, 5), (3, 4) is first.
    const std::vector<std::pair<int, int>> edges = {{1, 2}, {1, 5}, {2, 4}, {3, 5}, {3, 7}, {2, 3},
                                                    {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}};
    std::vector<std::pair<int, int>> planar = edges;
    planar[4] = {1, 3};  // edge 5 no longer crosses edge 2; (3, 4) remains
    expect_run("octagon without (2, 5)", input_of(8, planar), octagon_drawing(planar), "YES\n", 2,
               wa_line("Ребра 3 и 4 пересекаются"));

    std::vector<std::pair<int, int>> fan = edges;
    fan[1] = {1, 3};
    fan[2] = {1, 4};
    fan[3] = {1, 6};
    fan[4] = {1, 7};
    expect_run("octagon fan", input_of(8, fan), octagon_drawing(fan), "YES\n", 0, ok_line());
}

TEST_F(RunTest, ArcWithoutCircleAloneIsAccepted) {
    // Edge 5 from (0, 0) to (40, 0), middle point 0.000008 off the midpoint
    // on the chord: an arc without a circle, crossing nothing.
    const std::string input5 = "4 5\n1 3\n3 2\n2 4\n4 1\n1 2\n1 3 2 4\n";
    const std::string drawing5 = "YES\n0 0 40 0 20 10 20 -10\n10 5 30 5 30 -5 10 -5\n20.000008 0\n";
    expect_run("alone", input5, drawing5, "YES\n", 0, ok_line());
}

}  // namespace
}  // namespace arc
