// arc_validator against the rules re-derived here on generated tests, most
// of them spoilt by one change: the graph's numbers read leniently, the
// canonical layout as the exact bytes those numbers are written as, and the
// checker's cycle rule by its two probes per edge.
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
#include "arc_validation.h"

namespace {

// The numbers of a test separated by any blanks, tabs, CR and LF; nothing
// when a token is not an optionally signed decimal of at most 18 digits.
std::optional<std::vector<std::int64_t>> lenient_numbers(const std::string& test) {
    std::vector<std::int64_t> numbers;
    std::size_t i = 0;
    while (i < test.size()) {
        if (test[i] == ' ' || test[i] == '\t' || test[i] == '\r' || test[i] == '\n') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < test.size() && test[j] != ' ' && test[j] != '\t' && test[j] != '\r' && test[j] != '\n') ++j;
        std::string token = test.substr(i, j - i);
        std::size_t k = token[0] == '-' || token[0] == '+' ? 1 : 0;
        if (k == token.size() || token.size() - k > 18) return std::nullopt;
        for (std::size_t d = k; d < token.size(); ++d)
            if (token[d] < '0' || token[d] > '9') return std::nullopt;
        numbers.push_back(std::stoll(token));
        i = j;
    }
    return numbers;
}

std::string canonical(const std::vector<std::int64_t>& v, std::int64_t n, std::int64_t m) {
    std::string text = std::to_string(v[0]) + " " + std::to_string(v[1]) + "\n";
    for (std::int64_t k = 0; k < m; ++k)
        text += std::to_string(v[2 + 2 * k]) + " " + std::to_string(v[3 + 2 * k]) + "\n";
    for (std::int64_t i = 0; i < n; ++i) text += (i > 0 ? " " : "") + std::to_string(v[2 + 2 * m + i]);
    return text + "\n";
}

// Whether the test is valid, decided independently of the validator.
bool oracle(const std::string& test, bool simple) {
    const auto numbers = lenient_numbers(test);
    if (!numbers || numbers->size() < 2) return false;
    const std::vector<std::int64_t>& v = *numbers;
    const std::int64_t n = v[0];
    const std::int64_t m = v[1];
    if (n < 0 || n > 100 || m < 0 || m > 4950) return false;
    if (static_cast<std::int64_t>(v.size()) != 2 + 2 * m + n) return false;
    if (canonical(v, n, m) != test) return false;
    for (std::size_t i = 2; i < v.size(); ++i)
        if (v[i] < 1 || v[i] > n) return false;
    // The checker's tables: the cycle's order with its first vertex again at
    // the end, each vertex's last place, and the links counted per place.
    std::vector<std::int64_t> order(static_cast<std::size_t>(n + 2), 0);
    std::vector<std::int64_t> position(static_cast<std::size_t>(n + 1), 0);
    for (std::int64_t i = 1; i <= n; ++i) order[i] = v[2 + 2 * m + i - 1];
    order[n + 1] = order[1];
    for (std::int64_t i = 1; i <= n; ++i) position[order[i]] = i;
    std::vector<int> links(static_cast<std::size_t>(n + 1), 0);
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (std::int64_t k = 0; k < m; ++k) {
        const std::int64_t a = v[2 + 2 * k];
        const std::int64_t b = v[3 + 2 * k];
        if (simple && (a == b || !pairs.insert({std::min(a, b), std::max(a, b)}).second)) return false;
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            const std::int64_t p = position[x];
            if (p >= 1 && order[p + 1] == y) ++links[p];
        }
    }
    for (std::int64_t p = 1; p <= n; ++p)
        if (links[p] != 1) return false;
    return true;
}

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
            const bool expected = oracle(test, simple);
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
