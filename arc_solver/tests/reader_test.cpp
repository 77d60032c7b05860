// The reader of the test: what it says about a broken test, and that it
// refuses exactly the tests arc_checker refuses.
#include <gtest/gtest.h>

#include <random>
#include <ostream>
#include <string>

#include "arbiton/numbers.h"
#include "arbiton/text.h"
#include "solver_kit.h"
#include "test_reader.h"

namespace arc_solver {
namespace {

struct BrokenCase {
  const char* name;
  std::string input;
  std::string problem;
};

std::vector<BrokenCase> broken_cases() {
  return {
      {"empty", "", "the test ends before number 1 (n)"},
      {"ends_in_an_edge", "3 3\n1 2\n2", "the test ends before number 6 (second end of edge 2)"},
      {"ends_in_the_cycle", "3 3 1 2 2 3 3 1 1 2", "the test ends before number 11 (cycle entry 3)"},
      {"ends_at_a_byte_26", "3 3 1 2 2 3 3 1 1 2\x1a 3", "the test ends before number 11 (cycle entry 3)"},
      {"not_an_integer", "3 3 1 2 2 3 3 1.0 1 2 3", "number 8 (second end of edge 3) is not an integer: \"1.0\""},
      {"form_feed_is_part_of_a_token", "3\f 3", "number 1 (n) is not an integer: \"3\\x0C\""},
      {"outside_16_bits", "3 40000", "number 2 (m) = 40000 is outside the 16-bit range"},
      {"too_long", "3 " + std::string(256, '0'), "number 2 (m) is longer than 255 bytes: \"" + std::string(40, '0') + "...\""},
      {"negative_n", "-1 0", "n = -1 is outside 0..100"},
      {"too_many_edges", "100 4951", "m = 4951 is outside 0..4950"},
      {"vertex_out_of_range", "3 3 1 2 2 4", "vertex 4 of edge 2 is outside 1..3"},
      {"cycle_vertex_out_of_range", "3 3 1 2 2 3 3 1 1 2 0", "vertex 0 of the cycle is outside 1..3"},
      {"trailing_data", "3 3 1 2 2 3 3 1 1 2 3\r\n\t x", "data after the cycle: \"x\""},
      {"trailing_data_before_a_bad_cycle", "3 2 1 2 2 3 1 2 3 x", "data after the cycle: \"x\""},
      {"vertex_twice_in_the_cycle", "3 3 1 2 2 3 3 1 1 2 1", "vertex 1 is listed twice in the cycle"},
      {"cycle_edge_missing", "3 2 1 2 2 3 1 2 3",
       "the cycle is not along the listed edges: its vertices 3 and 1 are joined by 0 listed edges, not 1"},
      {"cycle_edge_twice", "3 4 1 2 2 3 3 1 2 1 1 2 3",
       "the cycle is not along the listed edges: its vertices 1 and 2 are joined by 2 listed edges, not 1"},
      {"one_vertex", "1 0 1", "the cycle is not along the listed edges: its vertices 1 and 1 are joined by 0 listed edges, not 1"},
      {"loop", "3 4 1 2 2 3 3 1 3 3 1 2 3", "edge 4 is a loop at vertex 3, which arc_checker refuses in a test"},
  };
}

// The case's name, not its bytes, in the test's description.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTest, NamesTheProblem) {
  const TestReading reading = read_test(GetParam().input);
  EXPECT_FALSE(reading.sound);
  EXPECT_EQ(reading.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Tests, BrokenTest, ::testing::ValuesIn(broken_cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(SoundTest, NumbersAsTheCheckerReadsThem) {
  // Hexadecimal, signs, leading zeros, any blanks, nothing after a byte 26.
  const TestReading reading = read_test("$3\t+3\r1 002\n2 3 3 $1   1 2 -0003\x1a junk");
  ASSERT_FALSE(reading.sound);  // -3 is no vertex
  const TestReading sound = read_test("$3\t+3\r1 002\n2 3 3 $1   1 2 +0003\x1a junk");
  ASSERT_TRUE(sound.sound) << sound.problem;
  EXPECT_EQ(sound.test.vertex_count, 3);
  EXPECT_EQ(sound.test.edge_count, 3);
  EXPECT_EQ(sound.test.edge_from[3], 3);
  EXPECT_EQ(sound.test.edge_to[3], 1);
  EXPECT_EQ(sound.test.cycle_order[3], 3);
}

// Every token of one to five decimal digits, leading zeros too, taken as
// the checker's converter takes it: the last cycle entry names its value.
TEST(SoundTest, ShortDecimalTokensAsTheCheckerReadsThem) {
  for (int digits = 1; digits <= 5; ++digits) {
    int count = 1;
    for (int d = 0; d < digits; ++d) count *= 10;
    for (int number = 0; number < count; ++number) {
      std::string token = std::to_string(number);
      token.insert(0, static_cast<std::size_t>(digits) - token.size(), '0');
      const arbiton::Int32Conversion expected = arbiton::text_to_int32(arbiton::Text255(token));
      ASSERT_TRUE(expected.success) << token;
      const TestReading reading = read_test("3 3 1 2 2 3 3 1 1 2 " + token);
      const int v = expected.value;
      if (v == 3) {
        EXPECT_TRUE(reading.sound) << token;
      } else if (v > 32767) {
        EXPECT_EQ(reading.problem, "number 11 (cycle entry 3) = " + std::to_string(v) + " is outside the 16-bit range")
            << token;
      } else if (v < 1 || v > 3) {
        EXPECT_EQ(reading.problem, "vertex " + std::to_string(v) + " of the cycle is outside 1..3") << token;
      } else {
        EXPECT_EQ(reading.problem, "vertex " + std::to_string(v) + " is listed twice in the cycle") << token;
      }
    }
  }
}

// A sound test changed at random (a number replaced, one added or taken
// away, a chord or a loop added): the reader refuses it exactly when the
// built arc_checker, given any drawing, calls the test broken.
TEST(SoundTest, RefusedExactlyWhenTheCheckerRefusesIt) {
  std::mt19937 random(2101);
  const std::vector<std::string> replacements = {"0", "1", "2", "5", "6", "-1", "$2", "1e1", "x", "32768", "101", "4951"};
  int refused = 0;
  for (int round = 0; round < 120; ++round) {
    const int n = std::uniform_int_distribution<int>(2, 6)(random);
    testing::Edges edges = testing::cycle_edges(n);
    if (n == 2) edges.pop_back();
    std::vector<std::string> tokens = {std::to_string(n), std::to_string(edges.size())};
    for (auto [a, b] : edges) tokens.insert(tokens.end(), {std::to_string(a), std::to_string(b)});
    for (int v = 1; v <= n; ++v) tokens.push_back(std::to_string(v));
    const std::size_t at = random() % tokens.size();
    switch (random() % 6) {
      case 0: tokens[at] = replacements[random() % replacements.size()]; break;
      case 1: tokens.insert(tokens.begin() + static_cast<long>(at), replacements[random() % replacements.size()]); break;
      case 2: tokens.erase(tokens.begin() + static_cast<long>(at)); break;
      default: {
        // One more edge, a chord or a loop, with m counted.
        const int a = 1 + static_cast<int>(random() % n), b = 1 + static_cast<int>(random() % n);
        tokens[1] = std::to_string(edges.size() + 1);
        tokens.insert(tokens.begin() + 2, {std::to_string(a), std::to_string(b)});
      }
    }
    std::string input;
    for (const std::string& token : tokens) input += token + " ";
    const bool sound = read_test(input).sound;
    // A drawing of the wrong length: a sound test then fails on the
    // drawing, a broken one on the test (judge_failure, exit code 4).
    const testing::Verdict verdict = testing::judge(input, "YES\r\nx\r\n");
    EXPECT_EQ(!sound, verdict.exit_code == 4) << input << "\n" << verdict.line;
    refused += sound ? 0 : 1;
  }
  EXPECT_GT(refused, 20);
  EXPECT_LT(refused, 110);
}

}  // namespace
}  // namespace arc_solver
