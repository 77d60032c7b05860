// Random orthogonal polygons: the answer must not depend on the vertex the
// boundary starts at, nor on how the numbers are written, and must match an
// independent model of the rule (left turns by cross product, the quadrant
// as the two half-planes on the left of the edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver.h"

namespace polygon_solver {
namespace {

using Polygon = std::vector<Vertex>;
using GridPoint = std::pair<std::int64_t, std::int64_t>;

// Drops repeated and collinear grid points so that every vertex is a corner.
std::vector<GridPoint> only_corners(std::vector<GridPoint> points) {
  bool changed = true;
  while (changed && points.size() > 2) {
    changed = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::size_t n = points.size();
      auto [px, py] = points[(i + n - 1) % n];
      auto [qx, qy] = points[i];
      auto [rx, ry] = points[(i + 1) % n];
      if ((qx - px) * (ry - qy) == (qy - py) * (rx - qx)) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return points;
}

// A counter-clockwise polygon made of grid columns side by side, each with
// its own bottom and top and overlapping its neighbour: staircases, combs,
// notches from above and below. Scaled and shifted to random places of the
// 32-bit plane, sometimes transposed.
Polygon random_polygon(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  int columns = pick(1, 12);
  int height = pick(2, 20);
  std::vector<std::int64_t> xs = {0};
  for (int i = 0; i < columns; ++i) xs.push_back(xs.back() + pick(1, 5));
  std::vector<std::int64_t> bottom(columns), top(columns);
  bottom[0] = pick(0, height - 1);
  top[0] = pick(static_cast<int>(bottom[0]) + 1, height);
  for (int i = 1; i < columns; ++i) {
    bottom[i] = pick(0, static_cast<int>(top[i - 1]) - 1);
    top[i] = pick(static_cast<int>(std::max(bottom[i - 1], bottom[i])) + 1, height);
  }

  std::vector<GridPoint> grid;
  for (int i = 0; i < columns; ++i) {
    grid.push_back({xs[i], bottom[i]});
    grid.push_back({xs[i + 1], bottom[i]});
  }
  for (int i = columns - 1; i >= 0; --i) {
    grid.push_back({xs[i + 1], top[i]});
    grid.push_back({xs[i], top[i]});
  }

  std::int64_t span = std::max<std::int64_t>(xs.back(), height);
  const std::int64_t min32 = -2147483648LL;
  const std::int64_t max32 = 2147483647LL;
  std::int64_t scale = std::uniform_int_distribution<std::int64_t>(1, 4294967295LL / span)(rng);
  if (pick(0, 2) == 0) scale = pick(1, 3);
  auto place = [&]() {
    return std::uniform_int_distribution<std::int64_t>(min32, max32 - span * scale)(rng);
  };
  std::int64_t shift_x = place();
  std::int64_t shift_y = place();
  bool transpose = pick(0, 1) == 1;

  Polygon polygon;
  for (auto [gx, gy] : only_corners(grid)) {
    if (transpose) std::swap(gx, gy);
    polygon.push_back({static_cast<std::int32_t>(shift_x + gx * scale),
                       static_cast<std::int32_t>(shift_y + gy * scale)});
  }
  // Transposing mirrors the polygon; reversing makes it counter-clockwise again.
  if (transpose) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

int sign(std::int64_t v) { return (v > 0) - (v < 0); }

// The rule stated independently: at a left turn, keep the closed half-plane
// on the left of the incoming edge and of the outgoing edge.
std::string expected_answer(const Polygon& polygon) {
  std::int64_t x_low = -2147483647, y_low = -2147483647;
  std::int64_t x_high = 2147483647, y_high = 2147483647;
  auto keep_left_of = [&](int dx, int dy, const Vertex& q) {
    if (dx > 0) y_low = std::max<std::int64_t>(y_low, q.y);
    if (dx < 0) y_high = std::min<std::int64_t>(y_high, q.y);
    if (dy > 0) x_high = std::min<std::int64_t>(x_high, q.x);
    if (dy < 0) x_low = std::max<std::int64_t>(x_low, q.x);
  };
  std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& p = polygon[(i + n - 1) % n];
    const Vertex& q = polygon[i];
    const Vertex& r = polygon[(i + 1) % n];
    int in_x = sign(std::int64_t{q.x} - p.x), in_y = sign(std::int64_t{q.y} - p.y);
    int out_x = sign(std::int64_t{r.x} - q.x), out_y = sign(std::int64_t{r.y} - q.y);
    if (in_x * out_y - in_y * out_x > 0) {
      keep_left_of(in_x, in_y, q);
      keep_left_of(out_x, out_y, q);
    }
  }
  if (x_low > x_high || y_low > y_high) return "NO\r\n";
  return "YES\r\n" + std::to_string(x_low) + " " + std::to_string(y_low) + " " +
         std::to_string(x_high) + " " + std::to_string(y_high) + "\r\n";
}

std::string hex_digits(std::uint32_t bits) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  return text;
}

// One integer in one of its spellings. (Built by appending: GCC 12 warns
// falsely about "literal" + std::string.)
std::string spell(std::int32_t value, std::mt19937& rng) {
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  std::string text;
  switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:
      text += '$';
      text += hex_digits(bits);
      break;
    case 1:
      text += "-$";
      text += hex_digits(0u - bits);
      break;
    case 2:
      text += "+$00";
      text += hex_digits(bits);
      break;
    case 3:
      if (value >= 0) text += '+';
      text += std::to_string(value);
      break;
    default:
      text += std::to_string(value);
      break;
  }
  return text;
}

// The count and the vertices with random spellings and separators.
std::string input_text(const Polygon& polygon, std::mt19937& rng) {
  static const char* const separators[] = {" ", "\r\n", "\t", "\n\n", "  ", " \r\n "};
  auto separator = [&]() {
    return separators[std::uniform_int_distribution<int>(0, 5)(rng)];
  };
  std::string text = spell(static_cast<std::int32_t>(polygon.size()), rng);
  for (const Vertex& v : polygon) {
    text += separator();
    text += spell(v.x, rng);
    text += separator();
    text += spell(v.y, rng);
  }
  return text + separator();
}

TEST(GeneratedPolygonTest, AnswerIndependentOfStartVertex) {
  std::mt19937 rng(20240611);
  int yes_answers = 0;
  int no_answers = 0;
  for (int round = 0; round < 400; ++round) {
    Polygon counter_clockwise = random_polygon(rng);
    Polygon clockwise(counter_clockwise.rbegin(), counter_clockwise.rend());
    for (const Polygon* polygon : {&counter_clockwise, &clockwise}) {
      std::string expected = expected_answer(*polygon);
      (expected == "NO\r\n" ? no_answers : yes_answers) += 1;
      for (std::size_t start = 0; start < polygon->size(); ++start) {
        Polygon turned = *polygon;
        std::rotate(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(start),
                    turned.end());
        std::string input = input_text(turned, rng);
        SolveOutcome outcome = solve_polygon_bytes(input);
        ASSERT_EQ(outcome.status, SolveStatus::solved) << input;
        ASSERT_EQ(outcome.answer, expected)
            << "round " << round << ", start " << start << ", input:\n" << input;
      }
    }
  }
  // The generator must reach both kinds of answer to say anything.
  EXPECT_GT(yes_answers, 50);
  EXPECT_GT(no_answers, 50);
}

}  // namespace
}  // namespace polygon_solver
