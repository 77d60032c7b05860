#include "planarity.h"

#include <vector>

namespace arc_solver {

namespace {

// Whether chords (a, b) and (c, d), a < b and c < d, cross inside the
// cycle: exactly one of c and d lies strictly between a and b, and the
// chords share no end.
bool interleave(const GraphEdge& x, const GraphEdge& y) {
  const bool c_inside = x.first < y.first && y.first < x.second;
  const bool d_inside = x.first < y.second && y.second < x.second;
  const bool shared = x.first == y.first || x.first == y.second || x.second == y.first || x.second == y.second;
  return !shared && c_inside != d_inside;
}

}  // namespace

Embedding embed(const Test& test) {
  Embedding embedding;
  const int n = test.vertex_count;
  for (int i = 1; i <= n; ++i) embedding.place[test.cycle_order[i]] = i - 1;

  // Copies merged: one distinct edge per pair of places.
  std::vector<int> index(static_cast<std::size_t>(n * n), -1);
  for (int k = 1; k <= test.edge_count; ++k) {
    int a = embedding.place[test.edge_from[k]];
    int b = embedding.place[test.edge_to[k]];
    if (a > b) std::swap(a, b);
    int& slot = index[static_cast<std::size_t>(a * n + b)];
    if (slot < 0) {
      slot = static_cast<int>(embedding.edges.size());
      GraphEdge edge;
      edge.first = a;
      edge.second = b;
      edge.on_cycle = b - a == 1 || (a == 0 && b == n - 1);
      embedding.edges.push_back(edge);
    }
    GraphEdge& edge = embedding.edges[static_cast<std::size_t>(slot)];
    embedding.edge_of[k] = slot;
    embedding.copy_of[k] = edge.copies;
    ++edge.copies;
  }
  // A simple planar graph on n >= 3 vertices has at most 3n - 6 edges; past
  // that the colouring below need not even be tried.
  if (n >= 3 && static_cast<int>(embedding.edges.size()) > 3 * n - 6) return embedding;

  std::vector<int> chords;
  for (std::size_t e = 0; e < embedding.edges.size(); ++e) {
    if (!embedding.edges[e].on_cycle) chords.push_back(static_cast<int>(e));
  }
  // Two-colouring of the conflict graph, one component at a time from its
  // first chord, which goes inside.
  const std::size_t count = chords.size();
  std::vector<int> colour(count, -1);
  std::vector<std::size_t> queue;
  for (std::size_t start = 0; start < count; ++start) {
    if (colour[start] >= 0) continue;
    colour[start] = 0;
    queue.assign(1, start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::size_t i = queue[head];
      const GraphEdge& x = embedding.edges[static_cast<std::size_t>(chords[i])];
      for (std::size_t j = 0; j < count; ++j) {
        if (j == i || !interleave(x, embedding.edges[static_cast<std::size_t>(chords[j])])) continue;
        if (colour[j] < 0) {
          colour[j] = 1 - colour[i];
          queue.push_back(j);
        } else if (colour[j] == colour[i]) {
          return embedding;
        }
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    embedding.edges[static_cast<std::size_t>(chords[i])].side = colour[i] == 0 ? Side::inside : Side::outside;
  }
  embedding.planar = true;
  return embedding;
}

}  // namespace arc_solver
