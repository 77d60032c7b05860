// arc_solver on arbitrary test files: never a crash or a read out of range;
// an answer exactly for a sound test; "YES" exactly when a brute force over
// the chords' sides finds a planar embedding (up to 12 distinct chords);
// after "YES" a finite drawing of one line per vertex and per edge.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver.h"
#include "test_reader.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_arc_solver: %s\n", what);
  std::abort();
}

// The distinct chords as pairs of cycle places, or nothing when there are
// more than 3n - 6 distinct edges.
bool planar_by_brute_force(const arc_solver::Test& test, bool& known) {
  const int n = test.vertex_count;
  std::vector<int> place(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) place[test.cycle_order[i]] = i - 1;
  std::set<std::pair<int, int>> distinct;
  for (int k = 1; k <= test.edge_count; ++k) {
    int a = place[test.edge_from[k]], b = place[test.edge_to[k]];
    if (a > b) std::swap(a, b);
    distinct.insert({a, b});
  }
  known = true;
  if (n >= 3 && static_cast<int>(distinct.size()) > 3 * n - 6) return false;
  std::vector<std::pair<int, int>> chords;
  for (auto [a, b] : distinct) {
    if (b - a >= 2 && !(a == 0 && b == n - 1)) chords.emplace_back(a, b);
  }
  if (chords.size() > 12) {
    known = false;
    return false;
  }
  const auto cross = [](std::pair<int, int> x, std::pair<int, int> y) {
    return (x.first < y.first && y.first < x.second && x.second < y.second) ||
           (y.first < x.first && x.first < y.second && y.second < x.second);
  };
  for (unsigned sides = 0; sides < (1u << chords.size()); ++sides) {
    bool clash = false;
    for (std::size_t i = 0; i < chords.size() && !clash; ++i) {
      for (std::size_t j = i + 1; j < chords.size() && !clash; ++j) {
        clash = ((sides >> i) & 1) == ((sides >> j) & 1) && cross(chords[i], chords[j]);
      }
    }
    if (!clash) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const arc_solver::TestReading reading = arc_solver::read_test(input);
  const arc_solver::Solution solution = arc_solver::solve(input);
  if (solution.answered != reading.sound) fail("an answer for a broken test, or none for a sound one");
  if (!reading.sound) {
    if (reading.problem.empty()) fail("a broken test without a problem");
    return 0;
  }
  bool known = false;
  const bool planar = planar_by_brute_force(reading.test, known);
  if (solution.answer == "NO\r\n") {
    if (known && planar) fail("NO for a planar graph");
    return 0;
  }
  if (solution.answer.rfind("YES\r\n", 0) != 0) fail("neither YES nor NO");
  if (known && !planar) fail("YES for a graph that is not planar");
  // One line "x y" per vertex and per edge, finite numbers.
  std::size_t lines = 0;
  std::size_t at = 5;
  while (at < solution.answer.size()) {
    const std::size_t end = solution.answer.find("\r\n", at);
    if (end == std::string::npos) fail("a line without its end");
    const std::string line = solution.answer.substr(at, end - at);
    char* rest = nullptr;
    const double x = std::strtod(line.c_str(), &rest);
    const double y = std::strtod(rest, &rest);
    if (*rest != '\0' || !std::isfinite(x) || !std::isfinite(y)) fail("a line that is not two finite numbers");
    ++lines;
    at = end + 2;
  }
  if (lines != static_cast<std::size_t>(reading.test.vertex_count + reading.test.edge_count)) fail("line count");
  return 0;
}
