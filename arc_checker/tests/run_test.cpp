// Whole checks run in-process on files: exit code, console bytes and result
// file of the verdict flow, the test's checks, the drawing and its validation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "arbiton/check.h"
#include "arbiton/numbers.h"
#include "arbiton/stream.h"
#include "arbiton/testing.h"
#include "arbiton/text.h"
#include "drawing.h"
#include "flow.h"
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
std::string pe_line(const std::string& comment) { return line("PE Неверный формат вывода", comment); }
std::string jf_line(const std::string& comment) { return line("Облом", comment); }

struct RunResult {
    int exit_code = -1;
    std::string console;
    std::string result_file;
};

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        arbiton::testing::capture_runs();
        arbiton::testing::take_console_bytes();
        dir_ = e2e::make_temp_dir();
    }
    void TearDown() override {
        // A run that ended early leaves the library's files open, and Windows
        // removes no open file.
        arbiton::test_input.close();
        arbiton::contestant_output.close();
        arbiton::jury_answer.close();
        e2e::remove_tree(dir_);
    }

    void write(const char* name, const std::string& bytes) {
        std::ofstream file(dir_ + "/" + name, std::ios::binary);
        file << bytes;
    }

    RunResult run(const std::string& input, const std::string& output, const std::string& answer,
                  bool with_result = false) {
        write("input.txt", input);
        write("output.txt", output);
        write("answer.txt", answer);
        const std::string result_path = dir_ + "/result.txt";
        std::remove(result_path.c_str());
        const std::string paths[] = {dir_ + "/input.txt", dir_ + "/output.txt", dir_ + "/answer.txt", result_path};
        const char* argv[] = {"arc_checker", paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), paths[3].c_str()};
        RunResult result;
        try {
            arbiton::start_check(with_result ? 5 : 4, argv);
            run_arc_check();
        } catch (const arbiton::testing::RunEnded& end) {
            result.exit_code = end.exit_code;
        }
        result.console = arbiton::testing::take_console_bytes();
        std::ifstream file(result_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        result.result_file = bytes.str();
        return result;
    }

    void expect_run(const char* name, const std::string& input, const std::string& output,
                    const std::string& answer, int exit_code, const std::string& console) {
        const RunResult r = run(input, output, answer);
        EXPECT_EQ(r.exit_code, exit_code) << name;
        EXPECT_EQ(r.console, console) << name << "\n" << arbiton::cp866_to_utf8(r.console);
    }

    std::string dir_;
};

// A triangle with straight sides, drawn without faults.
const std::string triangle_input = "3 3\n1 2\n2 3\n3 1\n1 2 3\n";
const std::string triangle_drawing = "0 0\n2 0\n1 2\n1 0\n1.5 1\n0.5 1\n";

TEST_F(RunTest, OutcomesOfTheClaims) {
    struct Case {
        const char* name;
        std::string output;
        std::string answer;
        int exit_code;
        std::string console;
    };
    const Case cases[] = {
        {"YES against YES", "YES\n" + triangle_drawing, "YES\n", 0, ok_line()},
        {"yes in any case", "yes\r\n" + triangle_drawing, "YES\n", 0, ok_line()},
        {"YES refuting the jury's NO", "YES\n" + triangle_drawing, "NO\n", 4, jf_line("Он нашёл решение!")},
        {"NO against NO", "NO\n", "no\n", 0, ok_line("No solution")},
        {"NO against YES", "NO\n", "YES\n", 2, wa_line("NO вместо YES")},
        {"YES with a trailing blank", "YES \n" + triangle_drawing, "YES\n", 2, wa_line("YES  вместо YES")},
        {"other line matching", "maybe\n", "MAYBE\n", 0, ok_line()},
        {"trailing data after NO", "NO\nx\n", "NO\n", 3, pe_line("Лишняя информация в выходном файле")},
        {"trailing data after the drawing", "YES\n" + triangle_drawing + "7\n", "YES\n", 3,
         pe_line("Лишняя информация в выходном файле")},
        {"invalid drawing against NO", "YES\n0 0 2 0 1 2 1 0 1.5 1 0.7 1\n", "NO\n", 2,
         wa_line("А это вовсе не середина! (3-e ребро)")},
    };
    for (const auto& c : cases) expect_run(c.name, triangle_input, c.output, c.answer, c.exit_code, c.console);
}

TEST_F(RunTest, TestInputIsCheckedOnlyAfterYes) {
    expect_run("NO with a broken test", "garbage", "NO\n", "YES\n", 2, wa_line("NO вместо YES"));
}

TEST_F(RunTest, BrokenTests) {
    struct Case {
        const char* name;
        std::string input;
        std::string console;
    };
    const Case cases[] = {
        {"trailing data", triangle_input + "4\n", jf_line("Лишняя информация во входном файле")},
        {"trailing data before a bad cycle", "3 2\n1 2\n2 3\n1 2 3 9\n", jf_line("Лишняя информация во входном файле")},
        {"closing cycle edge missing", "3 2\n1 2\n2 3\n1 2 3\n", jf_line("Плохой гамильтонов цикл.")},
        {"cycle vertex repeated", "3 3\n1 2\n2 3\n3 1\n1 2 1\n", jf_line("Плохой гамильтонов цикл.")},
        {"cycle edge listed twice", "3 4\n1 2\n2 1\n2 3\n3 1\n1 2 3\n", jf_line("Плохой гамильтонов цикл.")},
        {"one vertex with a loop", "1 1\n1 1\n1\n", jf_line("Плохой гамильтонов цикл.")},
        {"too many vertices", "101 0\n", jf_line("Неверный тест: n = 101 вне пределов 0..100")},
        {"negative vertex count", "-1 0\n", jf_line("Неверный тест: n = -1 вне пределов 0..100")},
        {"too many edges", "100 4951\n", jf_line("Неверный тест: m = 4951 вне пределов 0..4950")},
        {"negative edge count", "3 -2\n", jf_line("Неверный тест: m = -2 вне пределов 0..4950")},
        {"edge vertex zero", "3 3\n1 2\n0 3\n3 1\n1 2 3\n", jf_line("Неверный тест: вершина 0 ребра 2 вне пределов 1..3")},
        {"edge vertex above n", "3 3\n1 2\n2 3\n3 200\n1 2 3\n",
         jf_line("Неверный тест: вершина 200 ребра 3 вне пределов 1..3")},
        {"cycle vertex above n", "3 3\n1 2\n2 3\n3 1\n1 2 4\n", jf_line("Неверный тест: вершина 4 цикла вне пределов 1..3")},
        {"loop chord", "3 4\n1 2\n2 3\n3 1\n2 2\n1 2 3\n", jf_line("Неверный тест: ребро 4 - петля")},
    };
    for (const auto& c : cases) expect_run(c.name, c.input, "YES\n" + triangle_drawing, "YES\n", 4, c.console);

    const RunResult r = run("3 3\n1 2\n2 3\n", "YES\n", "YES\n");
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.console.rfind(cp866("Облом  Неожиданный конец файла ("), 0), 0u) << arbiton::cp866_to_utf8(r.console);
}

TEST_F(RunTest, SmallGraphs) {
    expect_run("no vertices", "0 0\n", "YES\n", "YES\n", 0, ok_line());
    expect_run("two vertices, one edge", "2 1\n1 2\n1 2\n", "YES\n0 0 1 0 0.5 0\n", "YES", 0, ok_line());
}

TEST_F(RunTest, BadCoordinates) {
    struct Case {
        const char* name;
        std::string drawing;
        std::string console;
    };
    const Case cases[] = {
        {"a word", "0 0 two 0 1 2", pe_line(" Вместо \"two\" ожидалось вещественное")},
        {"beyond the double range", "0 0 1e400 0 1 2",
         pe_line(" Слишком большое число \"1e400\" (ожидалось вещественное не более 1e153 по модулю)")},
        {"squared distances would overflow", "0 0 2 -2e153 1 2",
         pe_line(" Слишком большое число \"-2e153\" (ожидалось вещественное не более 1e153 по модулю)")},
        {"too large middle point", "0 0 2 0 1 2 1 0 1.5 1 5e200 1",
         pe_line(" Слишком большое число \"5e200\" (ожидалось вещественное не более 1e153 по модулю)")},
        {"missing numbers", "0 0 2 0 1 2 1 0", pe_line(" Неожиданный конец файла")},
    };
    for (const auto& c : cases) expect_run(c.name, triangle_input, "YES\n" + c.drawing, "YES\n", 3, c.console);

    // The largest magnitude accepted is 1e153.
    expect_run("at the limit", "2 1\n1 2\n1 2\n", "YES\n-1e153 0 1e153 0 0 0\n", "YES\n", 0, ok_line());
}

TEST_F(RunTest, ANonRealIsReportedAsTheLibraryReaderReportsIt) {
    write("output.txt", "1.2.3");
    arbiton::open_stream(arbiton::contestant_output, dir_ + "/output.txt", arbiton::role_output);
    std::string library_console;
    try {
        arbiton::read_real(arbiton::contestant_output);
    } catch (const arbiton::testing::RunEnded&) {
        library_console = arbiton::testing::take_console_bytes();
    }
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
    // A bad middle point is reported before coincident vertices.
    expect_run("middle point first", triangle_input, "YES\n0 0 0 0 1 2\n0 0 0.5 1 3 3\n", "YES\n", 2,
               wa_line("А это вовсе не середина! (3-e ребро)"));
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
    // Crossing pairs (2, 5), (3, 4) and (3, 5): (2, 5) comes first.
    const std::vector<std::pair<int, int>> edges = {{1, 2}, {1, 5}, {2, 4}, {3, 5}, {3, 7}, {2, 3},
                                                    {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}};
    expect_run("octagon", input_of(8, edges), octagon_drawing(edges), "YES\n", 2, wa_line("Ребра 2 и 5 пересекаются"));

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

TEST_F(RunTest, OneCircleDotGoesToTheConsole) {
    // Arcs 1 and 2 lie on one circle and share no vertex; b's ends on one side
    // of a's chord: "." is written and the pair is not reported.
    const std::string input = "4 4\n1 2\n4 3\n2 3\n4 1\n1 2 3 4\n";
    const std::string output = "YES\n-5 0 5 0 3 4 -3 4\n0 5 0 5 4 2 -4 2\n";
    const RunResult plain = run(input, output, "YES\n");
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(plain.console, "." + ok_line());
    const RunResult with_result = run(input, output, "YES\n", true);
    EXPECT_EQ(with_result.exit_code, 0);
    EXPECT_EQ(with_result.console, ".\r\n");
    EXPECT_EQ(with_result.result_file,
              ".Arbiton Result Number = 0\r\n.Result name (optional) = ok\r\n.Check Comments = \r\n");
}

TEST_F(RunTest, CycleAlongOneCircle) {
    // Eight vertices on one circle, every cycle edge an arc of it, one chord
    // straight: consecutive arcs only meet at their shared vertices.
    std::string drawing = "YES\n";
    const double step = std::acos(-1.0) / 4;
    char buffer[64];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", 5 * std::cos(i * step), 5 * std::sin(i * step));
        drawing += buffer;
    }
    std::vector<std::pair<int, int>> edges;
    for (int i = 1; i <= 8; ++i) {
        edges.push_back({i, i % 8 + 1});
        std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", 5 * std::cos((i - 0.5) * step),
                      5 * std::sin((i - 0.5) * step));
        drawing += buffer;
    }
    const std::string input = input_of(8, edges);
    const RunResult r = run(input, drawing, "YES\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.console.substr(r.console.find_first_not_of('.')), ok_line());
}

TEST_F(RunTest, ArcWithoutCircleIsTestedAsItsChord) {
    // Edge 5 from (0, 0) to (40, 0), middle point 0.000008 off the midpoint
    // on the chord: an arc without a circle. Edge 6 crosses its chord.
    const std::string input = "4 6\n1 3\n3 2\n2 4\n4 1\n1 2\n3 4\n1 3 2 4\n";
    const std::string drawing = "YES\n0 0 40 0 20 10 20 -10\n10 5 30 5 30 -5 10 -5\n20.000008 0\n20 0\n";
    expect_run("crossed", input, drawing, "YES\n", 2, wa_line("Ребра 5 и 6 пересекаются"));

    const std::string input5 = "4 5\n1 3\n3 2\n2 4\n4 1\n1 2\n1 3 2 4\n";
    const std::string drawing5 = "YES\n0 0 40 0 20 10 20 -10\n10 5 30 5 30 -5 10 -5\n20.000008 0\n";
    expect_run("alone", input5, drawing5, "YES\n", 0, ok_line());
}

}  // namespace
}  // namespace arc
