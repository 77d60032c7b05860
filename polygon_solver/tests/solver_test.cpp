#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solver.h"

namespace polygon_solver {
namespace {

const std::string full_square = "YES\r\n-2147483647 -2147483647 2147483647 2147483647\r\n";

// The usual layout: the count on the first line, one vertex per line.
std::string polygon_text(const std::vector<Vertex>& vertices) {
  std::string text = std::to_string(vertices.size()) + "\r\n";
  for (const Vertex& v : vertices) text += std::to_string(v.x) + " " + std::to_string(v.y) + "\r\n";
  return text;
}

std::vector<Vertex> rotated(std::vector<Vertex> vertices, std::size_t start) {
  std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(start),
              vertices.end());
  return vertices;
}

std::vector<Vertex> reversed(std::vector<Vertex> vertices) {
  std::reverse(vertices.begin(), vertices.end());
  return vertices;
}

struct AnswerCase {
  std::string name;
  std::string input;
  std::string answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Vertex> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vertex> l_hexagon = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
const std::vector<Vertex> plus_12gon = {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 2},
                                        {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 1}, {1, 1}};
const std::vector<Vertex> notched_octagon = {{0, 0}, {4, 0},  {4, 5},  {6, 5},
                                             {6, 0}, {10, 0}, {10, 10}, {0, 10}};
constexpr std::int32_t min32 = -2147483647 - 1;
constexpr std::int32_t max32 = 2147483647;

std::vector<AnswerCase> answer_cases() {
  std::vector<AnswerCase> cases = {
      {"square_ccw", polygon_text(square), "YES\r\n0 0 1 1\r\n"},
      {"square_cw", polygon_text(reversed(square)), full_square},
      {"plus_12gon_ccw", polygon_text(plus_12gon), "YES\r\n1 1 2 2\r\n"},
      // The outer quadrants of the four reflex corners do not meet.
      {"plus_12gon_cw", polygon_text(reversed(plus_12gon)), "NO\r\n"},
      {"notched_octagon", polygon_text(notched_octagon), "NO\r\n"},
      // Two blocks side by side that share only a piece of the line x = 5.
      {"equal_bounds_not_empty",
       polygon_text({{0, 0}, {5, 0}, {5, 4}, {10, 4}, {10, 10}, {5, 10}, {5, 5}, {0, 5}}),
       "YES\r\n5 4 5 5\r\n"},

      {"no_vertices", "0\r\n", full_square},
      {"negative_count", "-5\r\n", full_square},
      {"smallest_count", "-2147483648", full_square},
      {"one_vertex", "1\r\n5 7\r\n", full_square},
      {"two_vertices", "2\r\n0 0\r\n3 0\r\n", full_square},

      {"all_on_one_line", "4 0 0 1 0 1 1 0 1", "YES\r\n0 0 1 1\r\n"},
      {"one_number_per_line", "4\n0\n0\n1\n0\n1\n1\n0\n1\n", "YES\r\n0 0 1 1\r\n"},
      {"odd_split_and_control_bytes",
       std::string("\r\n\t 4 0\r\n0 1\x01\x1f") + '\0' + "0 1\v1\f0 \n\n1", "YES\r\n0 0 1 1\r\n"},
      {"rest_after_last_vertex_not_read", "4 0 0 1 0 1 1 0 1 2147483648 junk $",
       "YES\r\n0 0 1 1\r\n"},
      {"byte_26_after_last_vertex", "4 0 0 1 0 1 1 0 1\x1a" "garbage", "YES\r\n0 0 1 1\r\n"},

      {"hex_and_signed", "+$4 $0 -0 +1 -$0 $1 +$1 +0 $1", "YES\r\n0 0 1 1\r\n"},
      {"negative_hex_square", "4 -$3 $FFFFFFFD -1 -3 $ffffffff -1 -3 -$1",
       "YES\r\n-3 -3 -1 -1\r\n"},

      // Signed comparisons at the ends of the 32-bit range; the lower
      // bounds never go below -2147483647.
      {"square_from_min_to_zero",
       polygon_text({{min32, min32}, {0, min32}, {0, 0}, {min32, 0}}),
       "YES\r\n-2147483647 -2147483647 0 0\r\n"},
      {"square_from_min_to_zero_hex", "4 $80000000 $80000000 0 -$80000000 0 0 $80000000 0",
       "YES\r\n-2147483647 -2147483647 0 0\r\n"},
      {"square_from_zero_to_max",
       polygon_text({{0, 0}, {max32, 0}, {max32, max32}, {0, max32}}),
       "YES\r\n0 0 2147483647 2147483647\r\n"},
      {"square_over_whole_range",
       polygon_text({{min32, min32}, {max32, min32}, {max32, max32}, {min32, max32}}),
       full_square},

      // The corner at (5,0) turns left onto a slanted edge and still cuts;
      // the corners after slanted incoming edges change nothing.
      {"slanted_outgoing_edge", polygon_text({{0, 0}, {5, 0}, {7, 3}}),
       "YES\r\n-2147483647 0 5 2147483647\r\n"},
      // (5,1) would turn left but comes in on a slanted edge.
      {"slanted_incoming_edge", polygon_text({{0, 0}, {5, 1}, {5, 5}}),
       "YES\r\n-2147483647 -2147483647 5 5\r\n"},
      // A repeated corner is no quarter turn: (10,5) no longer lowers y_high.
      {"repeated_vertex",
       polygon_text({{0, 0}, {10, 0}, {10, 5}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}),
       "YES\r\n0 0 5 10\r\n"},
      {"straight_continuation", polygon_text({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}),
       "YES\r\n0 0 2 2\r\n"},
  };
  for (std::size_t start = 0; start < l_hexagon.size(); ++start) {
    std::string suffix = "_from_vertex_" + std::to_string(start + 1);
    cases.push_back({"l_hexagon_ccw" + suffix, polygon_text(rotated(l_hexagon, start)),
                     "YES\r\n0 0 5 5\r\n"});
    cases.push_back({"l_hexagon_cw" + suffix, polygon_text(rotated(reversed(l_hexagon), start)),
                     "YES\r\n5 5 2147483647 2147483647\r\n"});
  }
  return cases;
}

class AnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTest, ExactAnswerBytes) {
  SolveOutcome outcome = solve_polygon_bytes(GetParam().input);
  ASSERT_EQ(outcome.status, SolveStatus::solved) << describe_failure(outcome, "input.txt");
  EXPECT_EQ(outcome.answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Polygons, AnswerTest, ::testing::ValuesIn(answer_cases()),
                         [](const auto& info) { return info.param.name; });

// The run of corners, taken four at a time, against the rule applied vertex
// by vertex; coordinates from a few values so that the cases and their
// signed comparisons at the ends of the range all occur, over every length
// up to a few groups of four.
TEST(CornerRulesTest, RunOfCornersAsOneByOne) {
  const std::int32_t picks[] = {min32, min32 + 1, -1, 0, 1, 2, max32 - 1, max32};
  std::mt19937 rng(14);
  std::uniform_int_distribution<int> pick(0, 7);
  for (int trial = 0; trial < 4000; ++trial) {
    const std::size_t vertices = static_cast<std::size_t>(trial % 23);
    std::vector<std::int32_t> coordinates;
    // Few distinct values in some runs, so that quarter turns are common.
    const int spread = trial % 2 == 0 ? 2 : 7;
    for (std::size_t k = 0; k < 2 * vertices; ++k) coordinates.push_back(picks[pick(rng) % (spread + 1)]);
    Bounds one_by_one;
    // Starting bounds inside the range, as after earlier corners.
    one_by_one.x_low = picks[1 + pick(rng) % 3];
    one_by_one.x_high = picks[4 + pick(rng) % 4];
    Bounds run = one_by_one;
    for (std::size_t j = 1; j + 1 < vertices; ++j) {
      const std::int32_t* p = coordinates.data() + 2 * (j - 1);
      apply_corner_rule(one_by_one, {p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]});
    }
    apply_corner_rules(run, coordinates.data(), vertices);
    ASSERT_EQ(run.x_low, one_by_one.x_low) << "trial " << trial;
    ASSERT_EQ(run.y_low, one_by_one.y_low) << "trial " << trial;
    ASSERT_EQ(run.x_high, one_by_one.x_high) << "trial " << trial;
    ASSERT_EQ(run.y_high, one_by_one.y_high) << "trial " << trial;
  }
}

// The vertices are read in batches of 512; the one left turn of the input,
// its three vertices in a run of one repeated far vertex, must count wherever
// it falls: before, across and after the ends of the batches, and across the
// closing of the cycle.
TEST(CornerRulesTest, LeftTurnAnywhereAmongBatches) {
  const Vertex far = {100, 100};
  const Vertex turn[3] = {{0, 0}, {5, 0}, {5, 3}};  // moving towards +x, turning towards +y
  const std::string answer = "YES\r\n-2147483647 0 5 2147483647\r\n";
  for (std::size_t vertices : {4u, 5u, 511u, 512u, 513u, 514u, 1025u, 1030u}) {
    std::vector<std::size_t> places = {0, 1, 2, vertices - 3, vertices - 2, vertices - 1};
    for (std::size_t place = 507; place < 517; ++place) places.push_back(place);
    for (std::size_t place = 1019; place < 1029; ++place) places.push_back(place);
    for (std::size_t place : places) {
      if (place >= vertices) continue;
      std::vector<Vertex> polygon(vertices, far);
      for (std::size_t k = 0; k < 3; ++k) polygon[(place + k) % vertices] = turn[k];
      SolveOutcome outcome = solve_polygon_bytes(polygon_text(polygon));
      EXPECT_EQ(outcome.answer, answer) << vertices << " vertices, turn from vertex " << place + 1;
    }
  }
}

struct FailureCase {
  std::string name;
  std::string input;
  SolveStatus status;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, NoAnswerAndMessage) {
  SolveOutcome outcome = solve_polygon_bytes(GetParam().input);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.answer, "");
  EXPECT_EQ(describe_failure(outcome, "input.txt"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenInputs, FailureTest,
    ::testing::Values(
        FailureCase{"empty", "", SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: the vertex count is missing"},
        FailureCase{"blanks_only", " \r\n\t", SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: the vertex count is missing"},
        FailureCase{"missing_coordinates", "4\r\n0 0\r\n1 0\r\n1", SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: 3 of the 8 numbers of 4 vertices "
                    "are missing"},
        FailureCase{"one_vertex_missing_y", "1 5", SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: 1 of the 2 numbers of 1 vertex "
                    "are missing"},
        FailureCase{"byte_26_before_last_vertex", "4 0 0 1 0\x1a 1 1 0 1",
                    SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: 4 of the 8 numbers of 4 vertices "
                    "are missing"},
        // Counted in 64 bits: 2 * 2147483647 does not fit in 32.
        FailureCase{"huge_count_truncated", "2147483647\r\n0 0\r\n", SolveStatus::ends_early,
                    "input file \"input.txt\" ends early: 4294967292 of the 4294967294 "
                    "numbers of 2147483647 vertices are missing"},
        FailureCase{"bad_count", "four\r\n", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 1 (the vertex count) is not a 32-bit "
                    "integer: \"four\""},
        FailureCase{"letter_in_coordinate", "4\r\n0 0\r\n1 O\r\n", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 5 (y of vertex 2) is not a 32-bit "
                    "integer: \"O\""},
        FailureCase{"out_of_range", "3 0 0 2147483648 0 1 1", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 4 (x of vertex 2) is not a 32-bit "
                    "integer: \"2147483648\""},
        FailureCase{"hex_too_wide", "3 0 0 $100000000 0 1 1", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 4 (x of vertex 2) is not a 32-bit "
                    "integer: \"$100000000\""},
        FailureCase{"last_token_bad", "4 0 0 1 0 1 1 0 1x", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 9 (y of vertex 4) is not a 32-bit "
                    "integer: \"1x\""},
        FailureCase{"odd_bytes_escaped", "3 \"a\\\x80\xff", SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 2 (x of vertex 1) is not a 32-bit "
                    "integer: \"\\\"a\\\\\\x80\\xFF\""},
        FailureCase{"long_token_cut", "3 " + std::string(100, '7') + "x",
                    SolveStatus::not_an_integer,
                    "input file \"input.txt\": number 2 (x of vertex 1) is not a 32-bit "
                    "integer: \"" + std::string(40, '7') + "...\" (101 bytes)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace polygon_solver
