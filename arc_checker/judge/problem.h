// The test of the arc-drawing problem: an undirected graph with a Hamiltonian
// cycle, in tables indexed from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "arbiton/stream.h"
#include "judge/judgement.h"

namespace arc {

inline constexpr int max_vertices = 100;
// Every pair of max_vertices vertices: 100 * 99 / 2.
inline constexpr int max_edges = 4950;

struct Problem {
    std::int16_t vertex_count = 0;
    std::int16_t edge_count = 0;
    // The two ends of each edge, in the order the test lists them.
    std::array<std::uint8_t, max_edges + 1> edge_from{};
    std::array<std::uint8_t, max_edges + 1> edge_to{};
    // The cycle's vertices in order; entry vertex_count + 1 repeats entry 1.
    std::array<std::uint8_t, max_vertices + 2> cycle_order{};
    // The place of each vertex in cycle_order; 0 while it has none.
    std::array<std::uint8_t, max_vertices + 2> cycle_position{};
    // Listed edges joining place p to place p + 1.
    std::array<std::int16_t, max_vertices + 1> link_count{};
};

// The test as far as it could be read, and why it cannot be used.
struct ProblemReading {
    Problem problem;
    // Edges with both ends read, and cycle entries read.
    int edges_read = 0;
    int cycle_read = 0;
    // Empty for a sound test; otherwise the judge_failure that ends the check.
    std::optional<Judgement> failure;
};

// Reads the test from input and checks it: the limits of the tables, nothing
// after the cycle, the cycle along listed edges, no loop edge. A reading
// problem of the stream is returned as the failure too (the stream's blame
// rule applied).
ProblemReading read_problem_input(arbiton::CheckStream& input);

}  // namespace arc
