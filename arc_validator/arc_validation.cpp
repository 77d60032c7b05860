/*
 * Reads one arc test from left to right, stops at the first fault, and accepts only after
 * everything has been checked. The counts come first because they bound the loops and vertex
 * numbers after them. Edges are stored as read, since the cycle comes last; it fills two inverse
 * tables, place to vertex and vertex to place, against which a final pass counts the stored edges.
 */
#include "arc_validation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace arc_validator {
namespace {

std::string edge_end_name(int edge, bool first) {
    return "edge " + std::to_string(edge) + "'s " + (first ? "first" : "second") + " end";
}

std::string pair_text(int a, int b) { return std::to_string(a) + " and " + std::to_string(b); }

}  // namespace

void validate_arc_test(arbiton::StrictStream& in, const ArcTestRules& rules) {
    using arbiton::expect_blank;
    using arbiton::expect_integer;
    using arbiton::expect_line_end;

    const int n = static_cast<int>(expect_integer(in, 0, max_vertices, "n, the vertex count"));
    expect_blank(in);
    // Without vertices no edge has ends to name.
    const int m = static_cast<int>(expect_integer(in, 0, n == 0 ? 0 : max_edges, "m, the edge count"));
    expect_line_end(in);

    std::array<std::uint8_t, max_edges + 1> edge_from{};
    std::array<std::uint8_t, max_edges + 1> edge_to{};
    // The first edge listed between two vertices, either way round (--simple).
    std::array<std::array<std::int16_t, max_vertices + 1>, max_vertices + 1> first_edge{};
    for (int k = 1; k <= m; ++k) {
        // Taken before the first end is read, so a loop or repeat, known only after both ends, is
        // reported at the start of its edge.
        const arbiton::TextPosition at = arbiton::strict_position(in);
        const auto a = static_cast<int>(expect_integer(in, 1, n, edge_end_name(k, true)));
        expect_blank(in);
        const auto b = static_cast<int>(expect_integer(in, 1, n, edge_end_name(k, false)));
        if (rules.simple) {
            if (a == b) arbiton::reject_input(at, "edge " + std::to_string(k) + " is a loop at vertex " + std::to_string(a));
            // Smaller end first, so 2 5 and 5 2 share the cell [2][5]; 0 there means no edge yet,
            // as edge numbers start at 1.
            std::int16_t& first = first_edge[std::min(a, b)][std::max(a, b)];
            if (first != 0)
                arbiton::reject_input(at, "edge " + std::to_string(k) + " joins vertices " + pair_text(a, b) +
                                              " again, as edge " + std::to_string(first) + " does");
            first = static_cast<std::int16_t>(k);
        }
        expect_line_end(in);
        edge_from[k] = static_cast<std::uint8_t>(a);
        edge_to[k] = static_cast<std::uint8_t>(b);
    }

    // cycle_order[n + 1] repeats the first vertex; place[v] is v's place, 0 while it has none.
    std::array<std::uint8_t, max_vertices + 2> cycle_order{};
    std::array<std::uint8_t, max_vertices + 1> place{};
    for (int i = 1; i <= n; ++i) {
        if (i > 1) expect_blank(in);
        const arbiton::TextPosition at = arbiton::strict_position(in);
        const auto v = static_cast<int>(expect_integer(in, 1, n, "cycle vertex " + std::to_string(i)));
        // With n entries in 1..n and none repeated, every vertex must be listed, so after this
        // loop each vertex has a nonzero place.
        if (place[v] != 0)
            arbiton::reject_input(at, "vertex " + std::to_string(v) + " is at cycle places " +
                                          pair_text(place[v], i) + ", so some vertex is missing from the cycle");
        place[v] = static_cast<std::uint8_t>(i);
        cycle_order[i] = static_cast<std::uint8_t>(v);
    }
    // Lets place n find its successor by the same p + 1 lookup as the other places.
    cycle_order[n + 1] = cycle_order[1];
    // With n = 0 the cycle line is still required, as an empty line.
    expect_line_end(in);
    arbiton::expect_end_of_file(in);

    // A loop at the one vertex would join its place to itself from both ends.
    if (n == 1) arbiton::reject_input("a single vertex has no Hamiltonian cycle: a loop at it counts twice, any other edge never");
    // Each edge counts for the place p of either end whose successor on the
    // cycle is the other end; every place needs exactly one.
    std::array<int, max_vertices + 1> links{};
    std::array<int, max_vertices + 1> first_link{};
    for (int k = 1; k <= m; ++k) {
        // In the cycle 3 1 2, edge 1 3 does not count from 1, whose successor is 2, but counts for
        // place 1 from 3. With n = 2 a single edge counts for both places, once from each end.
        for (const auto& [a, b] : {std::pair{edge_from[k], edge_to[k]}, std::pair{edge_to[k], edge_from[k]}}) {
            const int p = place[a];
            if (p >= 1 && cycle_order[p + 1] == b) {
                if (++links[p] == 2)
                    arbiton::reject_input("edges " + pair_text(first_link[p], k) + " both join cycle places " +
                                          pair_text(p, p == n ? 1 : p + 1) + " (vertices " +
                                          pair_text(cycle_order[p], cycle_order[p + 1]) + ")");
                first_link[p] = k;
            }
        }
    }
    // Counts above 1 were rejected in the loop before, so a mismatch here is a count of 0, certain
    // only once all edges are seen.
    for (int p = 1; p <= n; ++p)
        if (links[p] != 1)
            arbiton::reject_input("no edge joins cycle places " + pair_text(p, p == n ? 1 : p + 1) + " (vertices " +
                                  pair_text(cycle_order[p], cycle_order[p + 1]) + ")");
    arbiton::accept_input(in);
}

}  // namespace arc_validator
