// Generated tests with known answers: maximal planar graphs from random
// triangulations inside and outside a random cycle (YES, m = 3n - 6), the
// same with one more edge (NO: more than 3n - 6 edges), and random graphs
// with a planted cycle whose answer a brute force over the chords' sides
// gives. Vertex numbers and edge order are shuffled. Every "YES" drawing is
// judged by the built arc_checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver.h"
#include "solver_kit.h"
#include "test_graphs.h"

namespace arc_solver {
namespace {

using testing::Edges;
using testing::PlaceGraph;
using testing::maximal_planar;
using testing::shuffled_test;

// Brute force: some assignment of the distinct chords to the two sides
// puts no two interleaving chords on one side.
bool planar_by_brute_force(const PlaceGraph& graph) {
  std::set<std::pair<int, int>> distinct(graph.edges.begin(), graph.edges.end());
  std::vector<std::pair<int, int>> chords;
  for (auto [a, b] : distinct) {
    if (b - a >= 2 && !(a == 0 && b == graph.n - 1)) chords.emplace_back(a, b);
  }
  const auto cross = [](std::pair<int, int> x, std::pair<int, int> y) {
    return (x.first < y.first && y.first < x.second && x.second < y.second) ||
           (y.first < x.first && x.first < y.second && y.second < x.second);
  };
  const std::size_t count = chords.size();
  for (unsigned long sides = 0; sides < (1ul << count); ++sides) {
    bool clash = false;
    for (std::size_t i = 0; i < count && !clash; ++i) {
      for (std::size_t j = i + 1; j < count && !clash; ++j) {
        clash = ((sides >> i) & 1) == ((sides >> j) & 1) && cross(chords[i], chords[j]);
      }
    }
    if (!clash) return true;
  }
  return false;
}

std::string first_line(const Solution& solution) { return solution.answer.substr(0, solution.answer.find("\r\n")); }

void expect_accepted(const std::string& input, const Solution& solution) {
  const testing::Verdict verdict = testing::judge(input, solution.answer);
  EXPECT_EQ(verdict.exit_code, 0) << verdict.line << "\n" << input;
}

TEST(GeneratedTests, MaximalPlanarGraphsAreDrawnAndOneMoreEdgeIsTooMany) {
  std::mt19937 random(20270102);
  int judged = 0;
  for (int round = 0; round < 60; ++round) {
    const int n = round < 20 ? 3 + round : std::uniform_int_distribution<int>(23, 100)(random);
    PlaceGraph graph = maximal_planar(n, random);
    const std::set<std::pair<int, int>> distinct(graph.edges.begin(), graph.edges.end());
    if (n >= 3 && distinct.size() != static_cast<std::size_t>(3 * n - 6)) continue;  // both sides chose alike
    const std::string input = shuffled_test(graph, random);
    const Solution solution = solve(input);
    ASSERT_TRUE(solution.answered) << solution.problem;
    ASSERT_EQ(first_line(solution), "YES") << input;
    expect_accepted(input, solution);
    ++judged;

    // One more distinct chord: more than 3n - 6 edges, not planar.
    if (n < 5) continue;
    for (int tries = 0; tries < 1000; ++tries) {
      const int a = std::uniform_int_distribution<int>(0, n - 1)(random);
      const int b = std::uniform_int_distribution<int>(0, n - 1)(random);
      const std::pair<int, int> chord{std::min(a, b), std::max(a, b)};
      if (chord.second - chord.first < 2 || (chord.first == 0 && chord.second == n - 1) || distinct.contains(chord)) continue;
      graph.edges.push_back(chord);
      const std::string denser = shuffled_test(graph, random);
      EXPECT_EQ(solve(denser).answer, "NO\r\n") << denser;
      break;
    }
  }
  RecordProperty("judged", judged);
  EXPECT_GE(judged, 50);
}

TEST(GeneratedTests, RandomGraphsAgreeWithBruteForce) {
  std::mt19937 random(7);
  for (int round = 0; round < 150; ++round) {
    const int n = std::uniform_int_distribution<int>(3, 12)(random);
    PlaceGraph graph{n, {}};
    for (int p = 0; p + 1 < n; ++p) graph.edges.emplace_back(p, p + 1);
    graph.edges.emplace_back(0, n - 1);
    // Up to 14 chords, some listed more than once.
    const int chords = std::uniform_int_distribution<int>(0, 14)(random);
    for (int c = 0; c < chords; ++c) {
      const int a = std::uniform_int_distribution<int>(0, n - 1)(random);
      const int b = std::uniform_int_distribution<int>(0, n - 1)(random);
      const std::pair<int, int> chord{std::min(a, b), std::max(a, b)};
      if (chord.second - chord.first < 2 || (chord.first == 0 && chord.second == n - 1)) continue;
      const int copies = random() % 4 == 0 ? 3 : 1;
      for (int k = 0; k < copies; ++k) graph.edges.push_back(chord);
    }
    const std::string input = shuffled_test(graph, random);
    const Solution solution = solve(input);
    ASSERT_TRUE(solution.answered) << solution.problem;
    const bool planar = planar_by_brute_force(graph);
    ASSERT_EQ(first_line(solution), planar ? "YES" : "NO") << input;
    if (planar) expect_accepted(input, solution);
  }
}

// Copies: maximal planar graphs with their chords listed again (up to 4950
// edges in all, or three times over), nested arcs on both sides of the
// cycle. ARC_SOLVER_COPY_ROUNDS sets the number of graphs (default 6; the
// long run, many_copies_long.sh, takes hundreds).
TEST(GeneratedTests, ManyCopiesOfChordsAreDrawnApart) {
  const char* rounds_text = std::getenv("ARC_SOLVER_COPY_ROUNDS");
  const int rounds = rounds_text != nullptr ? std::atoi(rounds_text) : 6;
  std::mt19937 random(4950);
  for (int round = 0; round < rounds; ++round) {
    const int n = round % 6 < 3 ? 100 : std::uniform_int_distribution<int>(4, 99)(random);
    PlaceGraph graph = maximal_planar(n, random);
    const std::vector<std::pair<int, int>> base = graph.edges;
    const int total = round % 2 == 0 ? 4950 : 3 * (3 * n - 6);
    while (static_cast<int>(graph.edges.size()) < total) {
      const auto chord = base[random() % base.size()];
      if (chord.second - chord.first >= 2 && !(chord.first == 0 && chord.second == n - 1)) graph.edges.push_back(chord);
    }
    const std::string input = shuffled_test(graph, random);
    const Solution solution = solve(input);
    ASSERT_EQ(first_line(solution), "YES") << solution.problem;
    expect_accepted(input, solution);
  }
  RecordProperty("judged", rounds);
}

// Few vertices with thousands of copies: the copies of a few chords crowd
// the centres so that many arcs find no position that keeps its clearances.
// Of the benchmark's margins tests on 4 to 23 vertices (4950 edges), those
// drawn least safely by the rules so far: 16, 19 and 22 vertices (the
// checker once rejected the one on 19, an arc placed by its clearances
// alone crossing another).
TEST(GeneratedTests, FewVerticesWithThousandsOfCopiesAreDrawnApart) {
  std::mt19937 random(4950);
  for (int n = 4; n <= 23; ++n) {
    const std::string input = shuffled_test(testing::maximal_planar_with_copies(n, random), random);
    if (n != 16 && n != 19 && n != 22) continue;
    const Solution solution = solve(input);
    ASSERT_EQ(first_line(solution), "YES") << solution.problem;
    expect_accepted(input, solution);
  }
}

}  // namespace
}  // namespace arc_solver
