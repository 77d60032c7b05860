// Small tests whose answers are known by hand, solved in-process; every
// "YES" drawing is judged by the built arc_checker.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "solver.h"
#include "solver_kit.h"

namespace arc_solver {
namespace {

using testing::Edges;
using testing::cycle_edges;
using testing::plain_cycle;
using testing::test_text;

// Every pair of 1..n except the cycle's, which come first.
Edges complete_graph(int n) {
  Edges edges = cycle_edges(n);
  for (int a = 1; a <= n; ++a) {
    for (int b = a + 2; b <= n; ++b) {
      if (!(a == 1 && b == n)) edges.emplace_back(a, b);
    }
  }
  return edges;
}

// The cycle 1..100 with the fan from vertex 1 inside it and the fan from 2
// outside (294 edges), and one chord listed again until there are 4950: the
// most copies of one chord the format allows (4657), all sharing the room
// beside it.
Edges fans_with_one_chord_listed(std::pair<int, int> chord) {
  Edges edges = cycle_edges(100);
  for (int v = 3; v <= 99; ++v) edges.emplace_back(1, v);
  for (int v = 4; v <= 100; ++v) edges.emplace_back(2, v);
  while (edges.size() < 4950) edges.push_back(edges.size() % 2 == 0 ? chord : std::pair{chord.second, chord.first});
  return edges;
}

struct KnownCase {
  const char* name;
  std::string input;
  const char* first_line;  // "YES", "NO", or nullptr: no answer
};

std::vector<KnownCase> known_cases() {
  std::vector<KnownCase> cases;
  cases.push_back({"no_vertices", "0 0\n", "YES"});
  cases.push_back({"two_vertices", "2 1\n2 1\n1 2\n", "YES"});
  cases.push_back({"triangle", test_text(3, cycle_edges(3), {3, 1, 2}), "YES"});
  cases.push_back({"k4", test_text(4, complete_graph(4), plain_cycle(4)), "YES"});
  cases.push_back({"k5", test_text(5, complete_graph(5), plain_cycle(5)), "NO"});
  // K3,3 with sides {1, 3, 5} and {2, 4, 6}: the cycle 1..6 and the three
  // long diagonals.
  {
    Edges edges = cycle_edges(6);
    edges.insert(edges.end(), {{1, 4}, {2, 5}, {3, 6}});
    cases.push_back({"k33", test_text(6, edges, plain_cycle(6)), "NO"});
  }
  // The wheel: hub 7 inside the cycle 1..6, as a Hamiltonian cycle 1..6, 7.
  {
    std::vector<int> cycle{1, 2, 3, 4, 5, 6, 7};
    Edges edges = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}};
    for (int v = 2; v <= 5; ++v) edges.emplace_back(7, v);
    edges.emplace_back(6, 1);
    cases.push_back({"wheel", test_text(7, edges, cycle), "YES"});
  }
  // The octahedron: three pairs of opposite vertices (1 4, 2 5, 3 6), every
  // other pair joined.
  {
    Edges edges = cycle_edges(6);
    edges.insert(edges.end(), {{1, 3}, {3, 5}, {5, 1}, {2, 4}, {4, 6}, {6, 2}});
    cases.push_back({"octahedron", test_text(6, edges, plain_cycle(6)), "YES"});
  }
  // K4 with a chord listed 20 times, both ways: 26 edges, more than 3n - 6.
  {
    Edges edges = complete_graph(4);
    for (int copy = 0; copy < 19; ++copy) edges.push_back(copy % 2 == 0 ? std::pair{3, 1} : std::pair{1, 3});
    cases.push_back({"chord_listed_20_times", test_text(4, edges, plain_cycle(4)), "YES"});
  }
  // Copies of both chords of K4 and of the outside chords of a larger graph.
  {
    Edges edges = complete_graph(6);
    edges.erase(edges.begin() + 6, edges.end());
    edges.insert(edges.end(), {{1, 3}, {1, 4}, {1, 5}, {2, 4}, {4, 6}, {6, 2}});
    for (int copy = 0; copy < 7; ++copy) edges.insert(edges.end(), {{1, 4}, {2, 4}, {6, 2}});
    cases.push_back({"copies_inside_and_outside", test_text(6, edges, plain_cycle(6)), "YES"});
  }
  // The worst cases of the format for copies: a chord over two steps inside
  // (the thinnest lenses) and outside, and one across the circle.
  cases.push_back({"short_inside_chord_4657_copies", test_text(100, fans_with_one_chord_listed({1, 3}), plain_cycle(100)), "YES"});
  cases.push_back({"short_outside_chord_4657_copies", test_text(100, fans_with_one_chord_listed({2, 4}), plain_cycle(100)), "YES"});
  cases.push_back({"long_inside_chord_4657_copies", test_text(100, fans_with_one_chord_listed({1, 50}), plain_cycle(100)), "YES"});
  // K5 without one edge is planar, K6 minus a perfect matching too
  // (the octahedron); K6 is not.
  {
    Edges edges = complete_graph(5);
    edges.pop_back();
    cases.push_back({"k5_minus_an_edge", test_text(5, edges, plain_cycle(5)), "YES"});
  }
  cases.push_back({"k6", test_text(6, complete_graph(6), plain_cycle(6)), "NO"});
  // No answer: what the checker refuses in a test.
  {
    Edges edges = cycle_edges(4);
    edges.emplace_back(2, 1);
    cases.push_back({"doubled_cycle_edge", test_text(4, edges, plain_cycle(4)), nullptr});
  }
  cases.push_back({"doubled_edge_of_two_vertices", "2 2\n1 2\n2 1\n1 2\n", nullptr});
  cases.push_back({"one_vertex", "1 0\n1\n", nullptr});
  {
    Edges edges = cycle_edges(3);
    edges.emplace_back(2, 2);
    cases.push_back({"loop", test_text(3, edges, plain_cycle(3)), nullptr});
  }
  cases.push_back({"cycle_edge_missing", "3 2\n1 2\n2 3\n1 2 3\n", nullptr});
  cases.push_back({"trailing_data", "3 3\n1 2\n2 3\n3 1\n1 2 3 4\n", nullptr});
  cases.push_back({"too_many_vertices", "101 0\n", nullptr});
  return cases;
}

// The case's name, not its bytes, in the test's description.
void PrintTo(const KnownCase& c, std::ostream* out) { *out << c.name; }

class KnownTest : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownTest, AnswersAsKnownAndTheCheckerAcceptsTheDrawing) {
  const KnownCase& c = GetParam();
  const Solution solution = solve(c.input);
  if (c.first_line == nullptr) {
    EXPECT_FALSE(solution.answered) << solution.answer;
    EXPECT_FALSE(solution.problem.empty());
    return;
  }
  ASSERT_TRUE(solution.answered) << solution.problem;
  const std::string first_line = solution.answer.substr(0, solution.answer.find("\r\n"));
  EXPECT_EQ(first_line, c.first_line);
  if (first_line == "YES") {
    const testing::Verdict verdict = testing::judge(c.input, solution.answer);
    EXPECT_EQ(verdict.exit_code, 0) << verdict.line;
  } else {
    EXPECT_EQ(solution.answer, "NO\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, KnownTest, ::testing::ValuesIn(known_cases()),
                         [](const ::testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

// The drawing's layout: a line per vertex, then one per edge, CR LF.
TEST(AnswerLayout, LinePerVertexThenPerEdge) {
  const Solution solution = solve("3 3\n1 2\n2 3\n3 1\n1 2 3\n");
  ASSERT_TRUE(solution.answered);
  std::size_t lines = 0;
  for (std::size_t at = solution.answer.find("\r\n"); at != std::string::npos; at = solution.answer.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1u + 3u + 3u);
  EXPECT_EQ(solution.answer.find('\n'), solution.answer.find("\r\n") + 1);
  EXPECT_EQ(solve("0 0").answer, "YES\r\n");
}

}  // namespace
}  // namespace arc_solver
