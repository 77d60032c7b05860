// The judgement of drawings computed in-process as a value: which fault, with
// which numbers, and how many "." marks, with no run ended; and the whole
// check on three files, with what it could read before a problem.
#include "fast_pass/fast_pass.h"
#include "judge/judgement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arbiton/stream.h"
#include "arbiton/text.h"
#include "judge/drawing.h"
#include "judge/flow.h"
#include "judge/problem.h"
#include "process.h"
#include "judge/validation.h"

namespace arc {
namespace {

// Judgement comments are held in code page 866, while the expected literals in these tests are
// UTF-8, so every comparison of text goes through this conversion.
std::string utf8(const arbiton::Text255& text) { return arbiton::cp866_to_utf8(text.view()); }

// The ends are vertex numbers counted from 1, and mid is a point the drawn edge passes through
// between them.
struct DrawnEdge {
    int from;
    int to;
    Point mid;
};

// A problem and its drawing built in place; an edge is straight when its
// middle point is its chord's midpoint exactly.
struct Scene {
    Problem problem;
    Drawing drawing;

    // The order matters: the counts and edge ends go into the problem first because blank_drawing
    // takes it, then come the vertices, then each edge's middle point. Edge ends index the vertex
    // list unchecked, so an end of 0 or one above the vertex count would read outside it.
    Scene(const std::vector<Point>& vertices, const std::vector<DrawnEdge>& edges) {
        problem.vertex_count = static_cast<std::int16_t>(vertices.size());
        problem.edge_count = static_cast<std::int16_t>(edges.size());
        for (std::size_t k = 0; k < edges.size(); ++k) {
            // List position k becomes edge k + 1, so the first edge lands in slot 1 and the
            // numbers match those in the judgement.
            problem.edge_from[k + 1] = static_cast<std::uint8_t>(edges[k].from);
            problem.edge_to[k + 1] = static_cast<std::uint8_t>(edges[k].to);
        }
        drawing = blank_drawing(problem);
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            // Each vertex is stored twice, as separate coordinates and as a point, and the two
            // copies must agree.
            drawing.vertex_x[v + 1] = vertices[v].x;
            drawing.vertex_y[v + 1] = vertices[v].y;
            drawing.vertex_point[v + 1] = vertices[v];
        }
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const int e = static_cast<int>(k + 1);
            const Point a = vertices[edges[k].from - 1];
            const Point b = vertices[edges[k].to - 1];
            drawing.edge_mid_x[e] = edges[k].mid.x;
            drawing.edge_mid_y[e] = edges[k].mid.y;
            // The comparison is exact, without a tolerance. From (0, 0) to (2, 0) through (1, 0)
            // is straight; from (-5, 0) to (5, 0) through (0, 5) is not, since the chord's
            // midpoint is (0, 0).
            drawing.edge_straight[e] = edges[k].mid.x == (a.x + b.x) / 2 && edges[k].mid.y == (a.y + b.y) / 2;
            // This comes last because it is handed the drawing, which by now holds this edge's
            // ends, middle point and straight flag.
            prepare_arc_circle(problem, drawing, e);
        }
    }
};

// Two arcs of the circle of radius 5 about (0, 0) without a shared end, the
// second inside the first: a "." pair.
const std::vector<Point> circle_vertices = {{-5, 0}, {5, 0}, {3, 4}, {-3, 4}};
// Both arcs pass through (0, 5). The first spans the upper half from (-5, 0) to (5, 0), the second
// only the part from (-3, 4) to (3, 4), which lies on the same circle because 9 + 16 = 25.
const std::vector<DrawnEdge> dot_pair = {{1, 2, {0, 5}}, {4, 3, {0, 5}}};
// A square's diagonals, far from the circle, as vertices 5..8.
const std::vector<Point> square_vertices = {{100, 100}, {102, 100}, {102, 102}, {100, 102}};
// The numbers 5 to 8 hold only when the square's vertices are appended after the four circle
// vertices. Both edges have their chord's midpoint (101, 101) as middle point, so they are
// straight and cross there.
const std::vector<DrawnEdge> diagonals = {{5, 7, {101, 101}}, {6, 8, {101, 101}}};

// The first list is taken by value, so the shared constants stay unchanged. The order of the
// arguments decides the vertex numbers.
std::vector<Point> joined(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The order here decides the edge numbers: the diagonals are edges 3 and 4 after the dot pair, but
// 1 and 2 before it.
std::vector<DrawnEdge> joined(std::vector<DrawnEdge> a, const std::vector<DrawnEdge>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DrawingJudgement, FaultsAndMarks) {
    struct Case {
        const char* name;
        Scene scene;
        arbiton::Verdict verdict;
        Fault fault;
        // What first and second number depends on the fault: two edges for a crossing, two
        // vertices for a coincidence, and one edge with second left at 0 for a bad middle point.
        int first;
        int second;
        int dots;
        const char* comment;
    };
    const std::vector<Point> all = joined(circle_vertices, square_vertices);
    // In the three-dot case the added arc runs below the circle's centre and overlaps neither of
    // the others, yet pairs 1-2, 1-3 and 2-3 each give a mark. In the coincidence case the
    // coordinate differences add up to 0.0000009, under a millionth.
    const Case cases[] = {
        {"the diagonals cross after a dot pair", Scene(all, joined(dot_pair, diagonals)), arbiton::wrong_answer,
         Fault::crossing_edges, 3, 4, 1, "Ребра 3 и 4 пересекаются"},
        {"a dot pair after the crossing pair is not reached", Scene(all, joined(diagonals, dot_pair)),
         arbiton::wrong_answer, Fault::crossing_edges, 1, 2, 0, "Ребра 1 и 2 пересекаются"},
        {"three dot pairs, valid", Scene(joined(circle_vertices, {{4, -3}, {-4, -3}}), joined(dot_pair, {{5, 6, {0, -5}}})),
         arbiton::ok, Fault::none, 0, 0, 3, ""},
        {"the middle point of edge 2 is not halfway",
         Scene({{0, 0}, {2, 0}, {2, 2}}, {{1, 2, {1, 0}}, {2, 3, {2, 1.5}}, {3, 1, {1, 1}}}),
         arbiton::wrong_answer, Fault::middle_point, 2, 0, 0, "А это вовсе не середина! (2-e ребро)"},
        {"vertices 1 and 3 coincide", Scene({{0, 0}, {2, 0}, {0.0000006, 0.0000003}}, {{1, 2, {1, 0}}}),
         arbiton::wrong_answer, Fault::coincident_vertices, 1, 3, 0, "Вершины 1 и 3 совпадают"},
        {"no edges", Scene({{0, 0}, {1, 1}}, {}), arbiton::ok, Fault::none, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const Judgement j = validate_drawing(c.scene.problem, c.scene.drawing, fast_crossing_pass);
        EXPECT_EQ(j.verdict, c.verdict) << c.name;
        EXPECT_EQ(j.fault, c.fault) << c.name;
        EXPECT_EQ(j.first, c.first) << c.name;
        EXPECT_EQ(j.second, c.second) << c.name;
        EXPECT_EQ(j.dots, c.dots) << c.name;
        EXPECT_EQ(utf8(j.comment), c.comment) << c.name;
        // The literal pass must agree with the judgement made through the fast one. It reports
        // only edge pairs and marks, so cases decided by a vertex or middle point fault have
        // nothing to compare with it.
        if (c.fault == Fault::crossing_edges || c.fault == Fault::none) {
            const CrossingPass pass = literal_crossing_pass(c.scene.problem, c.scene.drawing);
            EXPECT_EQ(pass.first, c.first) << c.name;
            EXPECT_EQ(pass.second, c.second) << c.name;
            EXPECT_EQ(pass.dots, c.dots) << c.name;
        }
    }
}

// The whole check on three files, through streams of its own.
class CheckJudgement : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = e2e::make_temp_dir();
    }
    void TearDown() override { e2e::remove_tree(dir_); }

    // Writes the three texts to files, opens a stream on each, runs the check and closes the
    // streams. A test may call it repeatedly, since each call overwrites the files of the last.
    std::unique_ptr<ArcCheck> judge(const std::string& input, const std::string& output, const std::string& answer) {
        const std::string texts[] = {input, output, answer};
        const char* names[] = {"input.txt", "output.txt", "answer.txt"};
        const arbiton::StreamRole roles[] = {arbiton::role_input, arbiton::role_output, arbiton::role_answer};
        std::vector<std::unique_ptr<arbiton::CheckStream>> streams;
        for (int i = 0; i < 3; ++i) {
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before open_stream reads it. Binary mode keeps the line ends as
            // given.
            std::ofstream(dir_ + "/" + names[i], std::ios::binary) << texts[i];
            streams.push_back(std::make_unique<arbiton::CheckStream>());
            arbiton::open_stream(*streams.back(), dir_ + "/" + names[i], roles[i]);
        }
        auto check = std::make_unique<ArcCheck>(judge_arc_check(*streams[0], *streams[1], *streams[2], fast_crossing_pass));
        for (auto& stream : streams) stream->close();
        return check;
    }

    std::string dir_;
};

const std::string triangle_input = "3 3\n1 2\n2 3\n3 1\n1 2 3\n";
// Three vertices, then one middle point per edge in input order. Each is its chord's midpoint, for
// example (1.5, 1) between (2, 0) and (1, 2), so the triangle is straight-sided and valid.
const std::string triangle_drawing = "0 0\n2 0\n1 2\n1 0\n1.5 1\n0.5 1\n";

TEST_F(CheckJudgement, ClaimsAndDrawing) {
    struct Case {
        const char* name;
        std::string output;
        std::string answer;
        arbiton::Verdict verdict;
        Fault fault;
        const char* comment;
    };
    // The blame depends on which side is wrong: a valid drawing against a jury NO is a judge
    // failure, while a NO against a jury YES is a wrong answer.
    const Case cases[] = {
        {"YES against YES", "YES\n" + triangle_drawing, "YES\n", arbiton::ok, Fault::none, ""},
        {"NO against NO", "NO\n", "NO\n", arbiton::ok, Fault::none, "No solution"},
        {"NO against YES", "NO\n", "YES\n", arbiton::wrong_answer, Fault::claim_differs, "NO вместо YES"},
        {"a valid drawing against NO", "YES\n" + triangle_drawing, "NO\n", arbiton::judge_failure,
         Fault::solution_for_no_test, "Он нашёл решение!"},
        {"an empty jury answer", "NO\n", "", arbiton::judge_failure, Fault::broken_test, ""},
        {"an empty output", "", "YES\n", arbiton::presentation_error, Fault::unreadable_output,
         " Неожиданный конец файла"},
    };
    for (const Case& c : cases) {
        const auto check = judge(triangle_input, c.output, c.answer);
        EXPECT_EQ(check->judgement.verdict, c.verdict) << c.name;
        EXPECT_EQ(check->judgement.fault, c.fault) << c.name;
        // A jury file's problem names the file: only the start is compared.
        EXPECT_EQ(utf8(check->judgement.comment).rfind(c.comment, 0), 0u) << c.name << ": "
                                                                           << utf8(check->judgement.comment);
    }
}

TEST_F(CheckJudgement, WhatWasReadBeforeAProblem) {
    // The drawing stops after vertex 2's x: vertex 1 is there.
    auto check = judge(triangle_input, "YES\n7 8\n9 x", "YES\n");
    // True here although the drawing breaks off, so the flag does not promise a complete drawing;
    // vertices_read tells how much of it is usable.
    ASSERT_TRUE(check->drawing_read);
    EXPECT_EQ(check->judgement.fault, Fault::unreadable_output);
    EXPECT_EQ(check->judgement.verdict, arbiton::presentation_error);
    EXPECT_EQ(utf8(check->judgement.comment), " Вместо \"x\" ожидалось вещественное");
    EXPECT_EQ(check->drawing.vertices_read, 1);
    EXPECT_EQ(check->drawing.drawing.vertex_x[1], 7);
    EXPECT_EQ(check->drawing.drawing.vertex_y[1], 8);
    EXPECT_EQ(check->problem.problem.edge_count, 3);

    // The test's second edge names vertex 9 of 3: the first edge is there.
    check = judge("3 3\n1 2\n2 9\n3 1\n1 2 3\n", "YES\n" + triangle_drawing, "YES\n");
    // The problem itself is faulty, so the drawing was not read, even though the output file holds
    // a valid one.
    EXPECT_FALSE(check->drawing_read);
    EXPECT_EQ(check->judgement.fault, Fault::broken_test);
    EXPECT_EQ(check->judgement.verdict, arbiton::judge_failure);
    EXPECT_EQ(utf8(check->judgement.comment), "Неверный тест: вершина 9 ребра 2 вне пределов 1..3");
    // Only edges accepted before the fault count: edge 2 is left out, although the test declares
    // three.
    EXPECT_EQ(check->problem.edges_read, 1);
    EXPECT_EQ(check->problem.problem.edge_from[1], 1);
    EXPECT_EQ(check->problem.problem.edge_to[1], 2);

    // A test that is no number at all: the stream's problem, the file named.
    check = judge("3 x\n", "YES\n" + triangle_drawing, "YES\n");
    EXPECT_EQ(check->judgement.fault, Fault::broken_test);
    // The path can be compared in full because the fixture knows its own directory. The similar
    // message about the contestant's output above carries no file name.
    EXPECT_EQ(utf8(check->judgement.comment), " Вместо \"x\" ожидалось дл. целое (" + dir_ + "/input.txt)");
    EXPECT_EQ(check->problem.edges_read, 0);
}

}  // namespace
}  // namespace arc
