// polygon_validator against the definitions in polygon_model.h on generated
// polygons, written in the canonical layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "arbiton/testing.h"
#include "polygon_model.h"
#include "polygon_validation.h"

namespace {

using polygon_validator::Vertex;

// A histogram: columns of random widths and heights over the x axis,
// counter-clockwise; adjacent equal heights leave an edge of length 0.
std::vector<Vertex> histogram(std::mt19937& rng, int columns, int max_height) {
    std::uniform_int_distribution<int> width(1, 3), height(1, max_height);
    std::vector<int> xs = {0};
    std::vector<int> hs;
    for (int i = 0; i < columns; ++i) {
        xs.push_back(xs.back() + width(rng));
        hs.push_back(height(rng));
    }
    std::vector<Vertex> v = {{0, 0}, {xs.back(), 0}};
    for (int i = columns - 1; i >= 0; --i) {
        v.push_back({xs[i + 1], hs[i]});
        v.push_back({xs[i], hs[i]});
    }
    return v;
}

// A closed alternating walk on a small grid: (x_i, y_i), (x_{i+1}, y_i), ...
std::vector<Vertex> walk(std::mt19937& rng, int corners, int size) {
    std::uniform_int_distribution<int> coordinate(0, size);
    std::vector<int> xs, ys;
    for (int i = 0; i < corners; ++i) {
        xs.push_back(coordinate(rng));
        ys.push_back(coordinate(rng));
    }
    std::vector<Vertex> v;
    for (int i = 0; i < corners; ++i) {
        v.push_back({xs[i], ys[i]});
        v.push_back({xs[(i + 1) % corners], ys[i]});
    }
    return v;
}

std::vector<Vertex> generate(std::mt19937& rng) {
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    std::vector<Vertex> v;
    switch (pick(0, 19)) {
        case 0: v = histogram(rng, pick(500, 1500), pick(2, 1000)); break;
        case 1: case 2: case 3: case 4: case 5: case 6: v = walk(rng, pick(2, 6), pick(2, 6)); break;
        default: v = histogram(rng, pick(1, 12), pick(1, 5)); break;
    }
    // Reflections and a change of direction or start; the oracle says
    // which orientation results.
    if (pick(0, 1))
        for (Vertex& p : v) std::swap(p.x, p.y);
    if (pick(0, 1))
        for (Vertex& p : v) p.x = -p.x;
    if (pick(0, 1)) std::reverse(v.begin(), v.end());
    std::rotate(v.begin(), v.begin() + pick(0, static_cast<int>(v.size()) - 1), v.end());
    // One edge moved sideways, its two ends with it: it stays orthogonal and
    // may now touch or cross another edge.
    if (pick(0, 2) == 0) {
        const std::size_t i = static_cast<std::size_t>(pick(0, static_cast<int>(v.size()) - 1));
        const std::size_t j = (i + 1) % v.size();
        const int delta = pick(-3, 3);
        if (v[i].y == v[j].y) v[i].y = v[j].y = v[i].y + delta;
        else v[i].x = v[j].x = v[i].x + delta;
    }
    return v;
}

std::string written(const std::vector<Vertex>& v) {
    std::string text = std::to_string(v.size()) + "\n";
    for (const Vertex& p : v) text += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    return text;
}

TEST(PolygonValidatorProperty, AgreesWithTheDefinitionsOnGeneratedPolygons) {
    std::mt19937 rng(20270102);
    int valid = 0, invalid = 0, large = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::vector<Vertex> v = generate(rng);
        const std::string test = written(v);
        if (v.size() >= 1000) ++large;
        for (const bool any : {false, true}) {
            const bool expected = polygon_model::valid_polygon(v, any);
            const auto run = arbiton::testing::run_validation(test, {}, [&] {
                polygon_validator::validate_polygon_test(arbiton::validated_input, {.any_orientation = any});
            });
            ASSERT_EQ(run.exit_code, expected ? 42 : 43)
                << "any orientation " << any << ", message: " << run.message << "test:\n" << (v.size() < 40 ? test : "(large)");
            (expected ? valid : invalid) += 1;
        }
    }
    std::cout << "polygon_validator agreed with the definitions on " << valid << " valid and " << invalid
              << " invalid tests (" << large << " polygons of 1000 to 3000 vertices)\n";
    EXPECT_GT(valid, 1000);
    EXPECT_GT(invalid, 1000);
}

}  // namespace
