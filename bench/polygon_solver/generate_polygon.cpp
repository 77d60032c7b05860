// Writes a large orthogonal polygon for timing the solver: a staircase of
// the given (even) number of vertices spread over the 32-bit plane, one
// vertex per CR LF line. Also writes the answer the solver must give.
//
// usage: polygon_bench_generator VERTICES INPUT_FILE ANSWER_FILE
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Output is collected in blocks of this size before each fwrite.
constexpr std::size_t block_size = 1 << 20;

struct Output {
  std::FILE* file = nullptr;
  std::vector<char> block;
  bool ok = true;
};

void flush(Output& out) {
  if (!out.block.empty() &&
      std::fwrite(out.block.data(), 1, out.block.size(), out.file) != out.block.size()) {
    out.ok = false;
  }
  out.block.clear();
}

void put_number(Output& out, std::int64_t value, char after) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.block.insert(out.block.end(), digits, end);
  out.block.push_back(after);
}

void put_vertex(Output& out, std::int64_t x, std::int64_t y) {
  put_number(out, x, ' ');
  put_number(out, y, '\r');
  out.block.push_back('\n');
  if (out.block.size() >= block_size) flush(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: polygon_bench_generator VERTICES INPUT_FILE ANSWER_FILE\n", stderr);
    return 2;
  }
  char* end = nullptr;
  long long vertices = std::strtoll(argv[1], &end, 10);
  if (*end != '\0' || vertices < 4 || vertices % 2 != 0 || vertices > 2000000000) {
    std::fputs("polygon_bench_generator: VERTICES must be even, 4 to 2000000000\n", stderr);
    return 2;
  }

  // Vertices: bottom-left, bottom-right, then k steps up and to the left,
  // each step two vertices: (x[i-1], y[i]) and (x[i], y[i]).
  const std::int64_t steps = (vertices - 2) / 2;
  const std::int64_t x0 = 2147483000;
  const std::int64_t y0 = -2147483000;
  // Step width: as wide as the plane allows, at most 977, at least 1.
  std::int64_t dx = 4294000000LL / steps;
  if (dx < 1) dx = 1;
  if (dx > 977) dx = 977;
  auto x = [&](std::int64_t i) { return x0 - i * dx; };
  auto y = [&](std::int64_t i) { return y0 + i * dx; };

  Output out;
  out.file = std::fopen(argv[2], "wb");
  if (out.file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  out.block.reserve(block_size + 64);
  put_number(out, vertices, '\r');
  out.block.push_back('\n');
  put_vertex(out, x(steps), y(0));
  put_vertex(out, x(0), y(0));
  for (std::int64_t i = 1; i <= steps; ++i) {
    put_vertex(out, x(i - 1), y(i));
    put_vertex(out, x(i), y(i));
  }
  flush(out);
  if (std::fclose(out.file) != 0 || !out.ok) {
    std::perror(argv[2]);
    return 1;
  }

  // Convex corners: (x[k], y[0]) and (x[0], y[0]) give the lower bounds and
  // x <= x[0]; the step corners (x[i-1], y[i]) give x <= x[k-1] at last and
  // y <= y[1] at first; the top-left corner changes nothing more.
  std::string answer = "YES\r\n" + std::to_string(x(steps)) + " " + std::to_string(y(0)) + " " +
                       std::to_string(x(steps - 1)) + " " + std::to_string(y(1)) + "\r\n";
  std::FILE* answer_file = std::fopen(argv[3], "wb");
  if (answer_file == nullptr ||
      std::fwrite(answer.data(), 1, answer.size(), answer_file) != answer.size() ||
      std::fclose(answer_file) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
