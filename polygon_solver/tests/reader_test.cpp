/*
 * Checks read_integer against inputs held in memory and in temporary files. Token and separator
 * tests wrap a string with bytes_reader and the block tests wrap a FILE with file_reader, and both
 * then pull numbers through the same call until it reports the end. One reader serves all the
 * calls of a test, so each call starts where the previous one stopped. A rejected token is
 * examined through the token text and length that the reader keeps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "reader.h"
#include "temp_file.h"

namespace polygon_solver {
namespace {

struct TokenCase {
  const char* token;
  std::optional<std::int32_t> value;  // nullopt: not an integer
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the token when a
// case fails.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

// Each token is followed by a blank and a second number, so a token that is
// read too far or not far enough shows up in the number after it.
TEST_P(TokenTest, ReadsOrRejectsToken) {
  const TokenCase& c = GetParam();
  std::string input = std::string(c.token) + " 7";
  IntegerReader reader = bytes_reader(input);
  // A marker that no token in the table yields and that differs from the 7 behind it, so a store
  // on the rejecting path shows.
  std::int32_t value = 12345;
  ReadStatus status = read_integer(reader, value);
  if (c.value) {
    ASSERT_EQ(status, ReadStatus::number);
    EXPECT_EQ(value, *c.value);
    // Only an accepted token is read past; this call proves that reading resumes at the blank and
    // not inside or beyond the 7.
    ASSERT_EQ(read_integer(reader, value), ReadStatus::number);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
  } else {
    ASSERT_EQ(status, ReadStatus::not_an_integer);
    EXPECT_EQ(value, 12345) << "a rejected token must not store a value";
    EXPECT_EQ(reader.token, c.token);
    EXPECT_EQ(reader.token_length, std::string(c.token).size());
  }
}

// The smallest value is written -2147483647 - 1 because 2147483648 does not fit a 32-bit int
// literal. 4294967296 and 4294967303 would wrap to 0 and 7 in 32 bits, so they catch a missing
// overflow check. For the negated patterns, -$FFFFFFFF gives 2^32 - 4294967295 = 1, and $80000000
// is its own negation. The literal "\xff" "1" is split so that the 1 is not taken into the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenTest,
    ::testing::Values(
        // Decimal.
        TokenCase{"0", 0}, TokenCase{"-0", 0}, TokenCase{"+17", 17}, TokenCase{"-17", -17},
        TokenCase{"2147483647", 2147483647}, TokenCase{"-2147483648", -2147483647 - 1},
        TokenCase{"+2147483647", 2147483647},
        TokenCase{"0000000000000000002147483647", 2147483647},
        TokenCase{"-000000000000000002147483648", -2147483647 - 1},
        TokenCase{"2147483648", std::nullopt}, TokenCase{"-2147483649", std::nullopt},
        TokenCase{"4294967296", std::nullopt}, TokenCase{"4294967303", std::nullopt},
        TokenCase{"99999999999999999999999999", std::nullopt},
        // Hexadecimal: a 32-bit pattern, "-" negates it modulo 2^32.
        TokenCase{"$0", 0}, TokenCase{"$1f", 31}, TokenCase{"$1F", 31},
        TokenCase{"$7FFFFFFF", 2147483647}, TokenCase{"$80000000", -2147483647 - 1},
        TokenCase{"$FFFFFFFF", -1}, TokenCase{"$ffffffff", -1}, TokenCase{"-$1", -1},
        TokenCase{"+$10", 16}, TokenCase{"-$FFFFFFFF", 1},
        TokenCase{"-$80000000", -2147483647 - 1},
        TokenCase{"$00000000000000FFFFFFFF", -1},
        TokenCase{"$100000000", std::nullopt}, TokenCase{"$1FFFFFFFF", std::nullopt},
        TokenCase{"-$100000000", std::nullopt},
        // Not integers.
        TokenCase{"+", std::nullopt}, TokenCase{"-", std::nullopt}, TokenCase{"$", std::nullopt},
        TokenCase{"-$", std::nullopt}, TokenCase{"$-1", std::nullopt},
        TokenCase{"+-1", std::nullopt}, TokenCase{"--1", std::nullopt},
        TokenCase{"1-", std::nullopt}, TokenCase{"12a", std::nullopt},
        TokenCase{"0x10", std::nullopt}, TokenCase{"$G", std::nullopt},
        TokenCase{"$12G", std::nullopt}, TokenCase{"1.5", std::nullopt},
        TokenCase{"1e3", std::nullopt}, TokenCase{"\xff" "1", std::nullopt},
        TokenCase{"2147483648x", std::nullopt}));

// Every byte 0..32 but 26 separates; 26 ends the input for good.
TEST(SeparatorTest, BytesUpTo32SeparateAndByte26Ends) {
  for (int b = 0; b <= 32; ++b) {
    std::string input = "1";
    // Appended as a single char so that byte 0 stays in the string; a C string would end there.
    input += static_cast<char>(b);
    input += "2";
    IntegerReader reader = bytes_reader(input);
    std::int32_t value = 0;
    ASSERT_EQ(read_integer(reader, value), ReadStatus::number) << "byte " << b;
    EXPECT_EQ(value, 1) << "byte " << b;
    if (b == 26) {
      EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
      // Asked a second time because the 2 still lies behind byte 26 and must stay unread.
      EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
    } else {
      ASSERT_EQ(read_integer(reader, value), ReadStatus::number) << "byte " << b;
      EXPECT_EQ(value, 2) << "byte " << b;
      EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
    }
  }
}

// Tokens of every length sit across the block boundaries of a file.
TEST(FileReaderTest, NumbersAcrossBlockBoundaries) {
  std::string input = "\r\n";
  std::vector<std::int32_t> expected;
  // The product is taken in unsigned arithmetic, where overflow wraps: i = 1 gives 2654435761 -
  // 2^32 = -1640531535. The multiplier is odd, so different i give different values and a skipped
  // or repeated number is noticed.
  for (std::int32_t i = 0; input.size() < 5 * block_size; ++i) {
    // Spread over the whole 32-bit range, negative ones included.
    std::int32_t value = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * 2654435761u);
    expected.push_back(value);
    input += std::to_string(value);
    input += (i % 5 == 0) ? "\r\n" : " ";
  }
  std::FILE* file = file_with(input);
  ASSERT_NE(file, nullptr);
  IntegerReader reader = file_reader(file);
  std::int32_t value = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Stops at the first mismatch, since one lost number would shift all that follow.
    ASSERT_EQ(read_integer(reader, value), ReadStatus::number) << "number " << i;
    ASSERT_EQ(value, expected[i]) << "number " << i;
  }
  EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
  std::fclose(file);
}

// A bad token that spans blocks keeps its first bytes and its full length.
TEST(FileReaderTest, LongBadTokenAcrossBlocks) {
  // The token starts three bytes before the end of the first block, so "12z" lies in it. With 3 *
  // block_size + 3 bytes in all, its final 9 is the last byte of the fourth block.
  std::string padding(block_size - 3, ' ');
  std::string token = "12" + std::string(3 * block_size, 'z') + "9";
  std::FILE* file = file_with(padding + token + " 5");
  ASSERT_NE(file, nullptr);
  IntegerReader reader = file_reader(file);
  std::int32_t value = 0;
  EXPECT_EQ(read_integer(reader, value), ReadStatus::not_an_integer);
  // The kept text is capped at token_cut bytes, while the length goes on counting to the end of
  // the token.
  EXPECT_EQ(reader.token, token.substr(0, token_cut));
  EXPECT_EQ(reader.token_length, token.size());
  std::fclose(file);
}

// A number whose last digit is the last byte of the file.
TEST(FileReaderTest, NumberEndingTheFile) {
  // Puts the minus sign in the last byte of the first block and the digits in the next. No
  // separator follows, so the end of the file has to complete the number.
  std::string input(block_size - 1, ' ');
  input += "-2147483648";
  std::FILE* file = file_with(input);
  ASSERT_NE(file, nullptr);
  IntegerReader reader = file_reader(file);
  std::int32_t value = 0;
  ASSERT_EQ(read_integer(reader, value), ReadStatus::number);
  EXPECT_EQ(value, -2147483647 - 1);
  EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input);
  std::fclose(file);
}

// A read error is not the end of the input.
TEST(FileReaderTest, ReadErrorIsReported) {
  // On Linux a directory opens for reading but reading from it fails, which gives a read error
  // without special hardware; where fopen refuses it, the test is skipped.
  std::FILE* directory = std::fopen(".", "rb");
  if (directory == nullptr) GTEST_SKIP() << "cannot open a directory as a file here";
  IntegerReader reader = file_reader(directory);
  std::int32_t value = 0;
  EXPECT_EQ(read_integer(reader, value), ReadStatus::read_failed);
  EXPECT_NE(reader.error_number, 0);
  std::fclose(directory);
}

}  // namespace
}  // namespace polygon_solver
