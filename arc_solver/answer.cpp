#include "answer.h"

#include <charconv>
#include <cmath>


namespace arc_solver {

namespace {

// A whole number of written units as a plain decimal, trailing zeros of
// the fraction left off: "-3.5", "10", "0.000000000001".
void append_units(std::string& text, long long units) {
  constexpr unsigned long long one = 1000000000000ULL;  // written units in one
  char digits[40];
  char* end = digits + sizeof digits;
  char* start = end;
  const unsigned long long size = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                            : static_cast<unsigned long long>(units);
  unsigned long long fraction = size % one;
  if (fraction != 0) {
    int places = 12;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    for (; places > 0; --places) {
      *--start = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    *--start = '.';
  }
  unsigned long long whole = size / one;
  do {
    *--start = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (units < 0) *--start = '-';
  text.append(start, end);
}

// A drawing's coordinates lie on the grid of written units and are written
// as plain decimals, which read back as the same doubles; any other value
// as the shortest decimal that does.
void append_number(std::string& text, double value) {
  if (std::fabs(value) < 9000) {
    const long double scaled = static_cast<long double>(value) * written_units;
    const auto units = static_cast<long long>(scaled + (scaled < 0 ? -0.5L : 0.5L));
    if (static_cast<double>(units) / written_units == value) {
      append_units(text, units);
      return;
    }
  }
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

void append_point(std::string& text, const Point& point) {
  append_number(text, point.x);
  text += ' ';
  append_number(text, point.y);
  text += "\r\n";
}

}  // namespace

std::string yes_answer(const Drawing& drawing) {
  std::string text = "YES\r\n";
  text.reserve(text.size() + 48 * (drawing.vertices.size() + drawing.middles.size()));
  for (const Point& p : drawing.vertices) append_point(text, p);
  for (const Point& p : drawing.middles) append_point(text, p);
  return text;
}

std::string no_answer() { return "NO\r\n"; }

}  // namespace arc_solver
