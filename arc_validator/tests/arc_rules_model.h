// The graph-drawing problem's tests by the rules, written independently of
// arc_validator for its property test and its fuzz target: the numbers read
// leniently, the canonical layout as the exact bytes those numbers are
// written as, and the checker's cycle rule by its two probes per edge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace arc_rules_model {

// The numbers of a test separated by any blanks, tabs, CR and LF; nothing
// when a token is not an optionally signed decimal of at most 18 digits.
inline std::optional<std::vector<std::int64_t>> lenient_numbers(const std::string& test) {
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

inline std::string canonical(const std::vector<std::int64_t>& v, std::int64_t n, std::int64_t m) {
    std::string text = std::to_string(v[0]) + " " + std::to_string(v[1]) + "\n";
    for (std::int64_t k = 0; k < m; ++k)
        text += std::to_string(v[2 + 2 * k]) + " " + std::to_string(v[3 + 2 * k]) + "\n";
    for (std::int64_t i = 0; i < n; ++i) text += (i > 0 ? " " : "") + std::to_string(v[2 + 2 * m + i]);
    return text + "\n";
}

// Whether the test is valid, decided independently of the validator.
inline bool valid_test(const std::string& test, bool simple) {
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

}  // namespace arc_rules_model
