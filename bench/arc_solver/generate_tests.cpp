// The 100-vertex tests of the arc solver's benchmark, each in its own
// folder as input.txt, with the expected first line of the answer:
//   complete     K100, 4950 edges (NO: more than 3n - 6 distinct edges)
//   maximal      a fan triangulation inside and outside (YES, 294 edges)
//   fan_plus_one the same with one chord replaced by one that conflicts
//                with both sides (NO, by the colouring, with 294 edges)
//   copies       the same with chords listed again up to 4950 edges (YES)
//   one_chord    the same with the chord 1 3 listed again up to 4950 edges
//                (YES, 4657 copies of one chord)
// and, given a count, that many more for margins.sh, random_1 and on: a
// random maximal planar graph on 4 to 100 vertices (triangulations inside
// and outside the cycle) with its chords listed again, at random, up to
// 4950 edges, and its vertices numbered at random (YES).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "test_graphs.h"

namespace {

using Edges = arc_solver::testing::Edges;

void write_test(const std::filesystem::path& dir, const Edges& edges, const char* expected) {
  std::filesystem::create_directories(dir);
  std::ofstream input(dir / "input.txt", std::ios::binary);
  input << 100 << ' ' << edges.size() << "\r\n";
  for (const auto& [a, b] : edges) input << a << ' ' << b << "\r\n";
  for (int v = 1; v <= 100; ++v) input << v << (v == 100 ? "\r\n" : " ");
  std::ofstream(dir / "expected.txt", std::ios::binary) << expected << "\r\n";
}

// A random maximal planar graph on n places with its chords listed again up
// to 4950 edges, written with its vertices numbered at random.
void write_random_test(const std::filesystem::path& dir, int n, std::mt19937& random) {
  const arc_solver::testing::PlaceGraph graph = arc_solver::testing::maximal_planar_with_copies(n, random);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "input.txt", std::ios::binary) << arc_solver::testing::shuffled_test(graph, random);
  std::ofstream(dir / "expected.txt", std::ios::binary) << "YES\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: arc_solver_bench_generator FOLDER [RANDOM_TESTS]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  Edges complete;
  for (int a = 1; a <= 100; ++a) {
    for (int b = a + 1; b <= 100; ++b) complete.emplace_back(a, b);
  }
  write_test(root / "complete", complete, "NO");

  // Cycle 1..100; inside it the fan from vertex 1, outside the fan from 2.
  Edges maximal;
  for (int v = 1; v <= 100; ++v) maximal.emplace_back(v, v % 100 + 1);
  for (int v = 3; v <= 99; ++v) maximal.emplace_back(1, v);
  for (int v = 4; v <= 100; ++v) maximal.emplace_back(2, v);
  write_test(root / "maximal", maximal, "YES");

  // One chord of the outside fan replaced by 25 75, which interleaves
  // with 1 50 and 2 60, which interleave with each other: 294 distinct
  // edges, but an odd cycle of conflicts.
  Edges plus_one = maximal;
  plus_one.erase(plus_one.begin() + 197);  // 2 4
  plus_one.emplace_back(25, 75);
  write_test(root / "fan_plus_one", plus_one, "NO");

  Edges copies = maximal;
  for (std::size_t k = 100; copies.size() < 4950; k = k + 1 < maximal.size() ? k + 1 : 100) {
    copies.push_back(maximal[k]);
  }
  write_test(root / "copies", copies, "YES");

  Edges one_chord = maximal;
  while (one_chord.size() < 4950) one_chord.emplace_back(1, 3);
  write_test(root / "one_chord", one_chord, "YES");

  const int random_tests = argc == 3 ? std::atoi(argv[2]) : 0;
  std::mt19937 random(4950);
  for (int k = 1; k <= random_tests; ++k) {
    // Every size from 4 to 100 in turn, the smallest (many copies of few chords) first.
    const int n = 4 + (k - 1) % 97;
    write_random_test(root / ("random_" + std::to_string(k)), n, random);
  }
  return 0;
}
