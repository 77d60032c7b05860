// The 100-vertex tests of the arc solver's benchmark, each in its own
// folder as input.txt, with the expected first line of the answer:
//   complete     K100, 4950 edges (NO: more than 3n - 6 distinct edges)
//   maximal      a fan triangulation inside and outside (YES, 294 edges)
//   fan_plus_one the same with one chord replaced by one that conflicts
//                with both sides (NO, by the colouring, with 294 edges)
//   copies       the same with chords listed again up to 4950 edges (YES)
//   one_chord    the same with the chord 1 3 listed again up to 4950 edges
//                (YES, 4657 copies of one chord)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edges = std::vector<std::pair<int, int>>;

void write_test(const std::filesystem::path& dir, const Edges& edges, const char* expected) {
  std::filesystem::create_directories(dir);
  std::ofstream input(dir / "input.txt", std::ios::binary);
  input << 100 << ' ' << edges.size() << "\r\n";
  for (const auto& [a, b] : edges) input << a << ' ' << b << "\r\n";
  for (int v = 1; v <= 100; ++v) input << v << (v == 100 ? "\r\n" : " ");
  std::ofstream(dir / "expected.txt", std::ios::binary) << expected << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: arc_solver_bench_generator FOLDER\n");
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
  return 0;
}
