// Writes the graph-drawing problem's tests into a folder: small graphs
// written by hand (a triangle, K4, K5, K3,3 along a Hamiltonian cycle) and
// larger ones made here with fixed seeds (cycles with chords on one side,
// on both sides, many chords), vertex numbers shuffled, each edge's ends in
// either order. All of them in the canonical layout arc_validator checks.
//
// usage: arc_test_generator FOLDER
#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Graph {
    int n = 0;
    std::vector<int> cycle;                   // the Hamiltonian cycle, in order
    std::vector<std::pair<int, int>> edges;   // cycle edges and chords
};

// The cycle 1..n with the given chords between places (0-based).
Graph on_cycle(int n, const std::vector<std::pair<int, int>>& chords) {
    Graph g;
    g.n = n;
    for (int i = 0; i < n; ++i) g.cycle.push_back(i + 1);
    for (int i = 0; i < n && n >= 2; ++i) {
        if (n == 2 && i == 1) break;
        g.edges.push_back({i + 1, (i + 1) % n + 1});
    }
    for (const auto& [a, b] : chords) g.edges.push_back({a + 1, b + 1});
    return g;
}

// Every pair of places not next to each other on the cycle.
std::vector<std::pair<int, int>> all_chords(int n) {
    std::vector<std::pair<int, int>> chords;
    for (int a = 0; a < n; ++a)
        for (int b = a + 2; b < n; ++b)
            if (!(a == 0 && b == n - 1)) chords.push_back({a, b});
    return chords;
}

// Chords that do not cross one another inside the cycle: a random
// triangulation's diagonals, some of them.
std::vector<std::pair<int, int>> outer_chords(std::mt19937& rng, int n, int wanted) {
    std::vector<std::pair<int, int>> chords;
    std::vector<std::pair<int, int>> pending = {{0, n - 1}};
    while (!pending.empty() && static_cast<int>(chords.size()) < wanted) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (b - a < 2) continue;
        const int c = std::uniform_int_distribution<int>(a + 1, b - 1)(rng);
        if (c - a >= 2) chords.push_back({a, c});
        if (b - c >= 2) chords.push_back({c, b});
        pending.push_back({a, c});
        pending.push_back({c, b});
    }
    chords.resize(std::min<std::size_t>(chords.size(), static_cast<std::size_t>(wanted)));
    return chords;
}

std::vector<std::pair<int, int>> random_chords(std::mt19937& rng, int n, int wanted) {
    std::vector<std::pair<int, int>> chords = all_chords(n);
    std::shuffle(chords.begin(), chords.end(), rng);
    chords.resize(std::min<std::size_t>(chords.size(), static_cast<std::size_t>(wanted)));
    return chords;
}

// Renames the vertices at random, lists the edges in random order with
// their ends either way round, and writes the test.
bool write_test(const std::string& path, Graph g, std::mt19937& rng) {
    std::vector<int> name(static_cast<std::size_t>(g.n + 1));
    for (int v = 1; v <= g.n; ++v) name[v] = v;
    std::shuffle(name.begin() + 1, name.end(), rng);
    std::shuffle(g.edges.begin(), g.edges.end(), rng);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "%d %zu\n", g.n, g.edges.size());
    for (auto [a, b] : g.edges) {
        if (rng() & 1) std::swap(a, b);
        std::fprintf(file, "%d %d\n", name[a], name[b]);
    }
    for (int i = 0; i < g.n; ++i) std::fprintf(file, i == 0 ? "%d" : " %d", name[g.cycle[i]]);
    std::fprintf(file, "\n");
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: arc_test_generator FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::mt19937 rng(20270102);
    // K3,3 along the cycle 1-2-3-4-5-6: the chords 1-4, 2-5, 3-6.
    const std::vector<std::pair<std::string, Graph>> tests = {
        {"01-triangle", on_cycle(3, {})},
        {"02-two_vertices", on_cycle(2, {})},
        {"03-k4", on_cycle(4, all_chords(4))},
        {"04-k5", on_cycle(5, all_chords(5))},
        {"05-k33", on_cycle(6, {{0, 3}, {1, 4}, {2, 5}})},
        {"06-cycle_of_100", on_cycle(100, {})},
        {"07-outerplanar_100", on_cycle(100, outer_chords(rng, 100, 97))},
        {"08-few_chords_60", on_cycle(60, random_chords(rng, 60, 6))},
        {"09-many_chords_100", on_cycle(100, random_chords(rng, 100, 400))},
        {"10-complete_100", on_cycle(100, all_chords(100))},
        {"11-no_vertices", on_cycle(0, {})},
    };
    for (const auto& [name, graph] : tests)
        if (!write_test(folder + name + ".in", graph, rng)) {
            std::perror((folder + name + ".in").c_str());
            return 1;
        }
    return 0;
}
