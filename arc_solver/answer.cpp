#include "answer.h"

#include <charconv>


namespace arc_solver {

namespace {

void append_number(std::string& text, double value) {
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
