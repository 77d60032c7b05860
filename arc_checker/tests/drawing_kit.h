// Building blocks of the generated drawings of the arc checker's
// differential tests: deterministic randomness, and vertices, edges and
// middle points in plain doubles.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace drawing_kit {

// Deterministic randomness with our own conversions (the standard library's
// distributions differ between implementations); each test keeps its own
// salt, so that its sequence of drawings stays what it was.
struct Rng {
    std::uint64_t state;
    Rng(std::uint64_t seed, std::uint64_t salt) : state(seed * 0x9E3779B97F4A7C15ULL + salt) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return unit() < p; }
    double sign() { return chance(0.5) ? 1.0 : -1.0; }
    // 10^e for e uniform in [lo, hi].
    double log_range(double lo, double hi) { return std::pow(10.0, range(lo, hi)); }
};

struct Pt {
    double x = 0, y = 0;
};

struct GenEdge {
    int u = 0, v = 0;  // 0-based vertex indices, in the listed order
    Pt mid;
};

inline Pt midpoint(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The middle point of the arc from a to b bulging to the left of a->b by
// bulge times half the chord (1: a half circle; 0: the chord's midpoint).
inline Pt bulged(Pt a, Pt b, double bulge) {
    const Pt m = midpoint(a, b);
    return {m.x - (b.y - a.y) * bulge / 2, m.y + (b.x - a.x) * bulge / 2};
}

inline Pt on_circle(Pt c, double r, double angle) { return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

// %.17g: every double reads back as itself.
inline std::string real_text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// A test and a contestant's drawing of it, as text.
struct DrawingTexts {
    std::string input, output;
};

// The test (vertex and edge counts, the edges' ends and the cycle, given
// 0-based and written 1-based) and the "YES" output with the vertices and
// the edges' middle points.
inline DrawingTexts drawing_texts(const std::vector<Pt>& vertices, const std::vector<std::pair<int, int>>& edges,
                                  const std::vector<int>& cycle, const std::vector<Pt>& mids) {
    DrawingTexts t;
    t.input = std::to_string(vertices.size()) + " " + std::to_string(edges.size()) + "\n";
    for (auto [a, b] : edges) t.input += std::to_string(a + 1) + " " + std::to_string(b + 1) + "\n";
    for (std::size_t i = 0; i < cycle.size(); ++i) t.input += (i ? " " : "") + std::to_string(cycle[i] + 1);
    t.input += "\n";
    t.output = "YES\n";
    for (const Pt& p : vertices) t.output += real_text(p.x) + " " + real_text(p.y) + "\n";
    for (const Pt& p : mids) t.output += real_text(p.x) + " " + real_text(p.y) + "\n";
    return t;
}

}  // namespace drawing_kit
