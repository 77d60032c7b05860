// arc_validator against the rules re-derived in arc_rules_model.h on
// generated tests, most of them spoilt by one change to their numbers or
// their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arbiton/testing.h"
#include "arc_rules_model.h"
#include "arc_validation.h"

namespace {

using arc_rules_model::canonical;

// A test with a Hamiltonian cycle and chords, then (mostly) one change to
// its numbers or bytes.
std::string generate(std::mt19937& rng) {
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    int n = pick(0, 9) == 0 ? pick(0, 1) : pick(2, 9);
    if (pick(0, 40) == 0) n = 100;
    std::vector<int> cycle(n);
    for (int i = 0; i < n; ++i) cycle[i] = i + 1;
    std::shuffle(cycle.begin(), cycle.end(), rng);
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < n && n >= 2; ++i) {
        if (n == 2 && i == 1) break;
        int a = cycle[i], b = cycle[(i + 1) % n];
        if (pick(0, 1)) std::swap(a, b);
        edges.push_back({a, b});
    }
    const int chords = n >= 1 ? pick(0, n) : 0;
    for (int c = 0; c < chords; ++c) edges.push_back({pick(1, n), pick(1, n)});
    std::shuffle(edges.begin(), edges.end(), rng);
    std::vector<std::int64_t> v = {n, static_cast<std::int64_t>(edges.size())};
    for (const auto& [a, b] : edges) {
        v.push_back(a);
        v.push_back(b);
    }
    for (int x : cycle) v.push_back(x);
    // Changes to the numbers.
    switch (pick(0, 9)) {
        case 0:
            if (v.size() > 2) v[pick(2, static_cast<int>(v.size()) - 1)] = pick(0, n + 1);
            break;
        case 1:
            if (!edges.empty()) {  // an edge dropped
                const int k = pick(0, static_cast<int>(edges.size()) - 1);
                v.erase(v.begin() + 2 + 2 * k, v.begin() + 4 + 2 * k);
                --v[1];
            }
            break;
        case 2:
            v[pick(0, 1)] += pick(-1, 1);
            break;
        default: break;
    }
    // Laid out as well as the numbers allow: the counts, as many edge lines
    // as the count says and the numbers hold, the rest on the cycle's line.
    const std::int64_t lines = std::clamp<std::int64_t>(v[1], 0, (static_cast<std::int64_t>(v.size()) - 2) / 2);
    std::string test = canonical(v, static_cast<std::int64_t>(v.size()) - 2 - 2 * lines, lines);
    // Changes to the bytes.
    const int at = pick(0, static_cast<int>(test.size()));
    switch (pick(0, 14)) {
        case 0: test.insert(static_cast<std::size_t>(at), " "); break;
        case 1: test.insert(static_cast<std::size_t>(at), "\n"); break;
        case 2: test.insert(static_cast<std::size_t>(at), "0"); break;
        case 3: test.insert(static_cast<std::size_t>(at), "\x1A"); break;
        case 4:
            if (at < static_cast<int>(test.size())) test.erase(static_cast<std::size_t>(at), 1);
            break;
        case 5: {
            const std::size_t lf = test.find('\n', static_cast<std::size_t>(at));
            if (lf != std::string::npos) test.insert(lf, "\r");
            break;
        }
        case 6: test += pick(0, 1) ? "1\n" : " "; break;
        case 7: test.insert(static_cast<std::size_t>(at), "-"); break;
        default: break;
    }
    return test;
}

TEST(ArcValidatorProperty, AgreesWithTheRulesOnGeneratedTests) {
    std::mt19937 rng(20270102);
    int valid = 0;
    int invalid = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string test = generate(rng);
        for (const bool simple : {false, true}) {
            const auto run = arbiton::testing::run_validation(test, {}, [&] {
                arc_validator::validate_arc_test(arbiton::validated_input, {.simple = simple});
            });
            const bool expected = arc_rules_model::valid_test(test, simple);
            ASSERT_EQ(run.exit_code, expected ? 42 : 43) << "simple " << simple << ", test:\n" << test << "message: " << run.message;
            (expected ? valid : invalid) += 1;
        }
    }
    std::cout << "arc_validator agreed with the rules on " << valid << " valid and " << invalid << " invalid tests\n";
    // The generator must reach both sides, or the agreement says little.
    EXPECT_GT(valid, 3000);
    EXPECT_GT(invalid, 5000);
}

}  // namespace
