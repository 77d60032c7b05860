// Whether the test's graph is planar, decided on its Hamiltonian cycle: the
// chords (edges off the cycle, copies merged) go inside or outside the
// cycle, and two chords whose ends interleave along it go to different sides.
#pragma once

#include <array>
#include <vector>

#include "test_reader.h"

namespace arc_solver {

// Which side of the cycle a chord is drawn on.
enum class Side { inside, outside };

// One distinct edge of the graph: its ends as places on the cycle
// (0..n-1, first < second), how many times the test lists it, and for a
// chord its side.
struct GraphEdge {
  int first = 0;
  int second = 0;
  int copies = 0;
  bool on_cycle = false;
  Side side = Side::inside;
};

struct Embedding {
  bool planar = false;
  // place[v]: vertex v's place on the cycle (0..n-1).
  std::array<int, max_vertices + 1> place{};
  // The distinct edges, and for each listed edge (1..m) its distinct edge
  // and which of its copies it is (0 for the first listing).
  std::vector<GraphEdge> edges;
  std::array<int, max_edges + 1> edge_of{};
  std::array<int, max_edges + 1> copy_of{};
};

// Merges copies and colours the chords. Not planar when there are more than
// 3n - 6 distinct edges (n >= 3) or the chords' conflict graph has an odd
// cycle.
Embedding embed(const Test& test);

}  // namespace arc_solver
