// The test of the arc-drawing problem: an undirected graph with a Hamiltonian
// cycle, held in process-wide tables indexed from 1.
#pragma once

#include <cstdint>

namespace arc {

inline constexpr int max_vertices = 100;
// Every pair of max_vertices vertices: 100 * 99 / 2.
inline constexpr int max_edges = 4950;

extern std::int16_t vertex_count;
extern std::int16_t edge_count;
// The two ends of each edge, in the order the test lists them.
extern std::uint8_t edge_from[max_edges + 1];
extern std::uint8_t edge_to[max_edges + 1];
// The cycle's vertices in order; entry vertex_count + 1 repeats entry 1.
extern std::uint8_t cycle_order[max_vertices + 2];
// The place of each vertex in cycle_order; 0 while it has none.
extern std::uint8_t cycle_position[max_vertices + 2];
// Listed edges joining place p to place p + 1.
extern std::int16_t link_count[max_vertices + 1];

// Reads the test from test_input and checks it: the limits of the tables,
// nothing after the cycle, the cycle along listed edges, no loop edge.
// Returns only for a sound test; otherwise ends the run as judge_failure.
void read_problem_input();

}  // namespace arc
