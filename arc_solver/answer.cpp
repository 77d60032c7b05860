#include "answer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace arc_solver {

namespace {

// The most characters one number takes: the shortest decimal of any
// double, or a plain decimal below 9000 with 12 places and a sign.
constexpr std::size_t longest_number = 32;

// "00" to "99".
constexpr auto digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the digits of value below 10^(2 * pairs), leading zeros too.
char* write_digit_pairs(char* out, unsigned long long value, int pairs) {
  for (int i = pairs - 1; i >= 0; --i) {
    const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
    value /= 100;
    out[2 * i] = digit_pairs[pair];
    out[2 * i + 1] = digit_pairs[pair + 1];
  }
  return out + 2 * pairs;
}

// Writes a whole number of written units (of size below 9000 * 10^12) as a
// plain decimal, trailing zeros of the fraction left off ("-3.5", "10",
// "0.000000000001"), and returns the end of what it wrote.
char* write_units(char* out, long long units) {
  constexpr unsigned long long one = 1000000000000ULL;  // written units in one
  const unsigned long long size = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                            : static_cast<unsigned long long>(units);
  if (units < 0) *out++ = '-';
  const unsigned long long whole = size / one;
  const unsigned long long fraction = size % one;
  char digits[4];
  write_digit_pairs(digits, whole, 2);
  const int leading = whole >= 1000 ? 0 : whole >= 100 ? 1 : whole >= 10 ? 2 : 3;
  for (int i = leading; i < 4; ++i) *out++ = digits[i];
  if (fraction == 0) return out;
  *out++ = '.';
  out = write_digit_pairs(out, fraction / 1000000, 3);
  out = write_digit_pairs(out, fraction % 1000000, 3);
  while (out[-1] == '0') --out;
  return out;
}

// A drawing's coordinates lie on the grid of written units and are written
// as plain decimals, which read back as the same doubles; any other value
// as the shortest decimal that does. Returns the end of what it wrote.
char* write_number(char* out, double value) {
  if (std::fabs(value) < 9000) {
    // Within 0.2 of the whole number for a value on the grid, whose check
    // below then holds; for any other value it fails.
    const long long units = std::llrint(value * written_units);
    if (static_cast<double>(units) / written_units == value) return write_units(out, units);
  }
  return std::to_chars(out, out + longest_number, value).ptr;
}

// Appends the line of one point.
void append_point(std::string& text, const Point& point) {
  char line[2 * longest_number + 3];
  char* out = write_number(line, point.x);
  *out++ = ' ';
  out = write_number(out, point.y);
  *out++ = '\r';
  *out++ = '\n';
  text.append(line, out);
}

}  // namespace

std::string yes_answer(const Drawing& drawing) {
  std::string text = "YES\r\n";
  // Room for lines of two plain decimals of 12 places, the drawing's longest;
  // only what is written is touched.
  text.reserve(text.size() + 40 * (drawing.vertices.size() + drawing.middles.size()));
  for (const Point& p : drawing.vertices) append_point(text, p);
  for (const Point& p : drawing.middles) append_point(text, p);
  return text;
}

std::string no_answer() { return "NO\r\n"; }

}  // namespace arc_solver
