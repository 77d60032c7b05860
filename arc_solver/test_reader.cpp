#include "test_reader.h"

#include <array>
#include <cstddef>
#include <optional>

#include "arbiton/numbers.h"
#include "arbiton/text.h"

namespace arc_solver {

namespace {

// The longest token the checker's reader takes.
constexpr std::size_t max_token = 255;

// What a byte is to the reader: part of a token, a blank, or the end.
enum class ByteKind : unsigned char { token, blank, end };
constexpr std::array<ByteKind, 256> byte_kinds = [] {
  std::array<ByteKind, 256> kinds{};
  kinds[' '] = kinds['\t'] = kinds['\n'] = kinds['\r'] = ByteKind::blank;
  kinds[26] = ByteKind::end;
  return kinds;
}();

// Reading position over the test's bytes; a byte 26 ends them.
struct Cursor {
  std::string_view bytes;
  std::size_t pos = 0;
  int numbers_read = 0;

  ByteKind kind() const { return byte_kinds[static_cast<unsigned char>(bytes[pos])]; }
  bool at_end() const { return pos >= bytes.size() || kind() == ByteKind::end; }
  void skip_blanks() {
    while (pos < bytes.size() && kind() == ByteKind::blank) ++pos;
  }
  void skip_token() {
    while (pos < bytes.size() && kind() == ByteKind::token) ++pos;
  }
};

// Quotes a token for a message, control and non-ASCII bytes escaped and a
// long token cut.
std::string quoted_token(std::string_view token) {
  static constexpr char hex[] = "0123456789ABCDEF";
  constexpr std::size_t shown = 40;
  std::string text = "\"";
  for (std::size_t i = 0; i < token.size() && i < shown; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 32 || c >= 127) {
      text += "\\x";
      text += hex[c >> 4];
      text += hex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  text += token.size() > shown ? "...\"" : "\"";
  return text;
}

// What number `index` (from 1) of a test with m edges is.
std::string number_role(int index, int m) {
  if (index == 1) return "n";
  if (index == 2) return "m";
  const int k = index - 3;
  if (m >= 0 && k < 2 * m) {
    return std::string(k % 2 == 0 ? "first" : "second") + " end of edge " + std::to_string(k / 2 + 1);
  }
  return "cycle entry " + std::to_string(k - 2 * (m > 0 ? m : 0) + 1);
}

// A token of one to four decimal digits, which the checker's converter
// reads as that decimal number (always in the 16-bit range): read here
// without it, since nearly every number of a test is one.
std::optional<int> plain_decimal(std::string_view token) {
  if (token.empty() || token.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The next number as a 16-bit integer; on failure, the problem is set.
std::optional<int> read_number(Cursor& cursor, int m, std::string& problem) {
  cursor.skip_blanks();
  const int index = cursor.numbers_read + 1;
  // Named only for a message: most numbers need none.
  auto where = [&] { return "number " + std::to_string(index) + " (" + number_role(index, m) + ")"; };
  if (cursor.at_end()) {
    problem = "the test ends before " + where();
    return std::nullopt;
  }
  const std::size_t start = cursor.pos;
  cursor.skip_token();
  const std::string_view token = cursor.bytes.substr(start, cursor.pos - start);
  if (const std::optional<int> plain = plain_decimal(token)) {
    cursor.numbers_read = index;
    return plain;
  }
  if (token.size() > max_token) {
    problem = where() + " is longer than 255 bytes: " + quoted_token(token);
    return std::nullopt;
  }
  const arbiton::Int32Conversion conversion = arbiton::text_to_int32(arbiton::Text255(token));
  if (!conversion.success) {
    problem = where() + " is not an integer: " + quoted_token(token);
    return std::nullopt;
  }
  if (conversion.value < -32768 || conversion.value > 32767) {
    problem = where() + " = " + std::to_string(conversion.value) + " is outside the 16-bit range";
    return std::nullopt;
  }
  cursor.numbers_read = index;
  return conversion.value;
}

// The reading and the checks, in the checker's order: counts, edges and
// cycle with their ranges, trailing data, the cycle's links, loops.
void read_and_check(std::string_view bytes, TestReading& reading) {
  Cursor cursor{bytes};
  std::string& problem = reading.problem;
  Test& test = reading.test;

  const std::optional<int> n = read_number(cursor, -1, problem);
  if (!n) return;
  if (*n < 0 || *n > max_vertices) {
    problem = "n = " + std::to_string(*n) + " is outside 0..100";
    return;
  }
  const std::optional<int> m = read_number(cursor, -1, problem);
  if (!m) return;
  if (*m < 0 || *m > max_edges) {
    problem = "m = " + std::to_string(*m) + " is outside 0..4950";
    return;
  }
  test.vertex_count = *n;
  test.edge_count = *m;

  // A vertex number, checked against 1..n; edge names its place (0: the cycle).
  auto read_vertex = [&](int edge) -> std::optional<std::uint8_t> {
    const std::optional<int> v = read_number(cursor, *m, problem);
    if (!v) return std::nullopt;
    if (*v < 1 || *v > *n) {
      const std::string what = edge > 0 ? "edge " + std::to_string(edge) : std::string("the cycle");
      problem = "vertex " + std::to_string(*v) + " of " + what + " is outside 1.." + std::to_string(*n);
      return std::nullopt;
    }
    return static_cast<std::uint8_t>(*v);
  };
  for (int k = 1; k <= *m; ++k) {
    const std::optional<std::uint8_t> from = read_vertex(k);
    if (!from) return;
    const std::optional<std::uint8_t> to = read_vertex(k);
    if (!to) return;
    test.edge_from[k] = *from;
    test.edge_to[k] = *to;
  }
  for (int i = 1; i <= *n; ++i) {
    const std::optional<std::uint8_t> v = read_vertex(0);
    if (!v) return;
    test.cycle_order[i] = *v;
  }
  cursor.skip_blanks();
  if (!cursor.at_end()) {
    problem = "data after the cycle: " + quoted_token(bytes.substr(cursor.pos, 41));
    return;
  }

  // Every vertex once in the cycle, and every pair of consecutive cycle
  // vertices joined by exactly one listed edge, in either direction.
  std::array<int, max_vertices + 1> place{};
  for (int i = 1; i <= *n; ++i) {
    if (place[test.cycle_order[i]] != 0) {
      problem = "vertex " + std::to_string(test.cycle_order[i]) + " is listed twice in the cycle";
      return;
    }
    place[test.cycle_order[i]] = i;
  }
  std::array<int, max_vertices + 1> links{};
  for (int k = 1; k <= *m; ++k) {
    for (int probe = 0; probe < 2; ++probe) {
      const int a = probe == 0 ? test.edge_from[k] : test.edge_to[k];
      const int b = probe == 0 ? test.edge_to[k] : test.edge_from[k];
      const int p = place[a];
      if (test.cycle_order[p == *n ? 1 : p + 1] == b) ++links[p];
    }
  }
  for (int p = 1; p <= *n; ++p) {
    if (links[p] != 1) {
      const int a = test.cycle_order[p];
      const int b = test.cycle_order[p == *n ? 1 : p + 1];
      problem = "the cycle is not along the listed edges: its vertices " + std::to_string(a) + " and " +
                std::to_string(b) + " are joined by " + std::to_string(links[p]) + " listed edges, not 1";
      return;
    }
  }

  for (int k = 1; k <= *m; ++k) {
    if (test.edge_from[k] == test.edge_to[k]) {
      problem = "edge " + std::to_string(k) + " is a loop at vertex " + std::to_string(test.edge_from[k]) +
                ", which arc_checker refuses in a test";
      return;
    }
  }
  reading.sound = true;
}

}  // namespace

TestReading read_test(std::string_view bytes) {
  TestReading reading;
  read_and_check(bytes, reading);
  if (!reading.sound) reading.test = Test{};
  return reading;
}

bool read_whole_file(std::FILE* file, std::string& bytes) {
  bytes.clear();
  char block[64 * 1024];
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, file);
    bytes.append(block, got);
    if (got < sizeof block) return std::ferror(file) == 0;
  }
}

}  // namespace arc_solver
