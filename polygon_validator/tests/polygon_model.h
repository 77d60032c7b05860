// The polygon problem's tests by the definitions, written independently of
// polygon_validator for its property test and its fuzz target: every pair
// of edges not next to each other compared directly (O(n^2)), the
// orientation by the signed area.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "polygon_validation.h"

namespace polygon_model {

using polygon_validator::Vertex;

// Whether the polygon is simple, orthogonal and (unless any_orientation)
// counter-clockwise, by the definitions.
inline bool valid_polygon(const std::vector<Vertex>& v, bool any_orientation) {
    const std::size_t n = v.size();
    if (n < 4) return false;
    const auto a = [&](std::size_t i) { return v[i % n]; };
    for (std::size_t i = 0; i < n; ++i) {
        const bool horizontal = a(i).y == a(i + 1).y;
        const bool vertical = a(i).x == a(i + 1).x;
        if (horizontal == vertical) return false;  // slanted, or of length 0
        if (horizontal == (a(i + 1).y == a(i + 2).y)) return false;
    }
    // Two axis-parallel segments share a point exactly when their boxes do.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const Vertex p = a(i), q = a(i + 1), r = a(j), s = a(j + 1);
            if (std::max(p.x, q.x) >= std::min(r.x, s.x) && std::max(r.x, s.x) >= std::min(p.x, q.x) &&
                std::max(p.y, q.y) >= std::min(r.y, s.y) && std::max(r.y, s.y) >= std::min(p.y, q.y))
                return false;
        }
    __int128 area = 0;
    for (std::size_t i = 0; i < n; ++i)
        area += static_cast<__int128>(a(i).x) * a(i + 1).y - static_cast<__int128>(a(i + 1).x) * a(i).y;
    return any_orientation || area > 0;
}

}  // namespace polygon_model
