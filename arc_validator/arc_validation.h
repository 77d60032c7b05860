// The tests of the graph-drawing problem, validated: the canonical layout
// and the rules under which arc_checker reads the graph and its
// Hamiltonian cycle.
#pragma once

#include "arbiton/validation.h"

namespace arc_validator {

// The arc checker's limits: at most 100 vertices and 100 * 99 / 2 edges.
inline constexpr int max_vertices = 100;
inline constexpr int max_edges = 4950;

struct ArcTestRules {
    bool simple = false;  // --simple: no loop, no edge listed twice
};

// Reads one test from in and ends the run: exit 42 when it is valid, 43 with
// the fault otherwise. The layout: "n m", then one edge "a b" a line, then
// the cycle's n vertices on one line, single blanks, LF line ends, nothing
// after; canonical decimals. Valid when 0 <= n <= 100, 0 <= m <= 4950, every
// vertex number is in 1..n, the cycle lists every vertex once, and each two
// consecutive cycle vertices (the last and the first too) are joined by
// exactly one listed edge, in either direction.
[[noreturn]] void validate_arc_test(arbiton::StrictStream& in, const ArcTestRules& rules);

}  // namespace arc_validator
