// Test graphs of the arc solver's tests and benchmarks: tests written from
// edge lists, and random maximal planar graphs on the places of a cycle.
#pragma once

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace arc_solver::testing {

using Edges = std::vector<std::pair<int, int>>;

// The test's text: n, m, the edges, the cycle.
inline std::string test_text(int n, const Edges& edges, const std::vector<int>& cycle) {
  std::string text = std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
  for (const auto& [a, b] : edges) text += std::to_string(a) + " " + std::to_string(b) + "\n";
  for (std::size_t i = 0; i < cycle.size(); ++i) text += (i == 0 ? "" : " ") + std::to_string(cycle[i]);
  return text + "\n";
}

// Edges between places 0..n-1 of the cycle.
struct PlaceGraph {
  int n = 0;
  std::vector<std::pair<int, int>> edges;  // first < second
};

// Chords of a random triangulation of the polygon on places lo..hi, none of
// them in avoid (when a choice allows).
inline void triangulate(int lo, int hi, std::mt19937& random, const std::set<std::pair<int, int>>& avoid,
                 std::vector<std::pair<int, int>>& chords) {
  if (hi - lo < 2) return;
  std::vector<int> apexes;
  for (int k = lo + 1; k < hi; ++k) apexes.push_back(k);
  std::shuffle(apexes.begin(), apexes.end(), random);
  int apex = apexes.front();
  for (int k : apexes) {
    if ((k - lo < 2 || !avoid.contains({lo, k})) && (hi - k < 2 || !avoid.contains({k, hi}))) {
      apex = k;
      break;
    }
  }
  if (apex - lo >= 2) chords.emplace_back(lo, apex);
  if (hi - apex >= 2) chords.emplace_back(apex, hi);
  triangulate(lo, apex, random, avoid, chords);
  triangulate(apex, hi, random, avoid, chords);
}

// A triangulation inside the cycle and one outside (the outside one as a
// triangulation of the polygon turned to start at place `turn`); chords
// that both sides chose are one edge.
inline PlaceGraph maximal_planar(int n, std::mt19937& random) {
  PlaceGraph graph{n, {}};
  for (int p = 0; p + 1 < n; ++p) graph.edges.emplace_back(p, p + 1);
  graph.edges.emplace_back(0, n - 1);
  std::vector<std::pair<int, int>> inside;
  triangulate(0, n - 1, random, {}, inside);
  const int turn = std::uniform_int_distribution<int>(0, n - 1)(random);
  std::set<std::pair<int, int>> turned_inside;
  for (auto [a, b] : inside) {
    const int x = (a - turn + n) % n, y = (b - turn + n) % n;
    turned_inside.insert({std::min(x, y), std::max(x, y)});
  }
  std::vector<std::pair<int, int>> outside;
  triangulate(0, n - 1, random, turned_inside, outside);
  std::set<std::pair<int, int>> chords(inside.begin(), inside.end());
  for (auto [a, b] : outside) {
    const int x = (a + turn) % n, y = (b + turn) % n;
    const std::pair<int, int> chord{std::min(x, y), std::max(x, y)};
    // The outside polygon's closing side is a cycle edge.
    if (chord.second - chord.first >= 2 && !(chord.first == 0 && chord.second == n - 1)) chords.insert(chord);
  }
  graph.edges.insert(graph.edges.end(), chords.begin(), chords.end());
  return graph;
}

// A random maximal planar graph on n places with its chords listed again,
// at random, up to 4950 edges (the benchmark's margins tests).
inline PlaceGraph maximal_planar_with_copies(int n, std::mt19937& random) {
  PlaceGraph graph = maximal_planar(n, random);
  Edges chords;
  for (const auto& [a, b] : graph.edges) {
    if (b - a >= 2 && !(a == 0 && b == n - 1)) chords.emplace_back(a, b);
  }
  while (!chords.empty() && graph.edges.size() < 4950) graph.edges.push_back(chords[random() % chords.size()]);
  return graph;
}

// The test: vertex numbers shuffled (the place of each), ends and edges in
// random order.
inline std::string shuffled_test(const PlaceGraph& graph, std::mt19937& random) {
  std::vector<int> vertex_at(static_cast<std::size_t>(graph.n));
  for (int p = 0; p < graph.n; ++p) vertex_at[static_cast<std::size_t>(p)] = p + 1;
  std::shuffle(vertex_at.begin(), vertex_at.end(), random);
  Edges edges;
  for (auto [a, b] : graph.edges) {
    int x = vertex_at[static_cast<std::size_t>(a)], y = vertex_at[static_cast<std::size_t>(b)];
    if (random() % 2 == 1) std::swap(x, y);
    edges.emplace_back(x, y);
  }
  std::shuffle(edges.begin(), edges.end(), random);
  // The cycle may start anywhere and run either way.
  std::vector<int> cycle(vertex_at.begin(), vertex_at.end());
  std::rotate(cycle.begin(), cycle.begin() + static_cast<long>(random() % cycle.size()), cycle.end());
  if (random() % 2 == 1) std::reverse(cycle.begin(), cycle.end());
  return test_text(graph.n, edges, cycle);
}

}  // namespace arc_solver::testing
