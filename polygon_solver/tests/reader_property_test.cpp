// read_integers against a plain model of the input syntax: common tokens are
// read 64 bytes at a time and everything else byte by byte, so the inputs put
// every kind of token, good and bad, at every place of a 64-byte window and
// across the file's read blocks, and read them in batches of every size,
// with each window classifier the processor has.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cpu/kernels.h"
#include "integer_model.h"
#include "reader.h"
#include "temp_file.h"

namespace polygon_solver {
namespace {

// Tokens worth meeting anywhere: the common ones, the range's edges, and
// those that only the byte loop reads (hexadecimal, long, bad).
const char* const tokens[] = {
    "0", "7", "-1", "+42", "123456789", "2147483647", "-2147483648", "-2147483647", "+2147483647",
    "2147483648", "-2147483649", "9999999999", "4294967296", "0000000000000002147483647",
    "000000000000012", "0000000000000000", "00000000000000001", "-0000000000000002147483648",
    "$7FFFFFFF", "$ffffffff", "-$1", "$100000000", "1a", "12-", "+", "-", "$", "1.5",
    "00000000000000000000000000000000000000000000000000000000000000000000000099",
};

const char* const separators[] = {" ", "\r\n", "\t", "\n", "  ", "\x1f", " \x0c "};

std::string separator(std::mt19937& rng) {
  switch (rng() % 12) {
    case 0:
      return std::string(1 + rng() % 70, ' ');  // a blank run of up to a whole window
    case 1:
      return std::string(1, '\0');
    default:
      return separators[rng() % (sizeof separators / sizeof *separators)];
  }
}

// Mostly common tokens, as in a real input, with rarer ones among them.
std::string random_input(std::mt19937& rng, std::size_t size, unsigned bad_per_thousand) {
  std::string input = rng() % 2 ? separator(rng) : "";
  while (input.size() < size) {
    if (rng() % 1000 < bad_per_thousand) {
      input += tokens[rng() % (sizeof tokens / sizeof *tokens)];
    } else {
      input += std::to_string(static_cast<std::int32_t>(rng()) >> (rng() % 32));
    }
    input += separator(rng);
  }
  return input;
}

// Reads the whole input in batches of random sizes and checks it against the model.
void expect_model_reading(IntegerReader& reader, const std::string& input, std::mt19937& rng) {
  const integer_model::Reading model = integer_model::read_all(input);
  std::vector<std::int32_t> values;
  std::vector<std::int32_t> batch(300);
  ReadRun run;
  do {
    const std::size_t wanted = 1 + rng() % batch.size();
    run = read_integers(reader, batch.data(), wanted);
    ASSERT_TRUE(run.numbers == wanted || run.status != ReadStatus::number);
    values.insert(values.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(run.numbers));
  } while (run.status == ReadStatus::number);
  ASSERT_EQ(values, model.values);
  if (model.bad_token) {
    ASSERT_EQ(run.status, ReadStatus::not_an_integer);
    EXPECT_EQ(reader.token, model.token.substr(0, token_cut));
    EXPECT_EQ(reader.token_length, model.token.size());
  } else {
    ASSERT_EQ(run.status, ReadStatus::end_of_input);
    std::int32_t value = 0;
    EXPECT_EQ(read_integer(reader, value), ReadStatus::end_of_input) << "the end is for good";
  }
}

// Each test runs once per window classifier; one the processor lacks is
// skipped, naming it.
class ReaderProperty : public ::testing::TestWithParam<cpu::Isa> {
 protected:
  void SetUp() override {
    if (!detail::use_window_kernels(GetParam())) {
      GTEST_SKIP() << "this processor lacks " << cpu::isa_name(GetParam()) << " (or this build has no such classifier)";
    }
  }
  void TearDown() override { detail::use_best_window_kernels(); }
};

TEST_P(ReaderProperty, GeneratedInputsInMemoryAndFromFiles) {
  std::mt19937 rng(20261222);
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 63, 64, 65, 80, 200, 1000, 5 * block_size + 33};
  for (std::size_t size : sizes) {
    for (unsigned bad : {0u, 3u, 100u, 500u}) {
      for (int variant = 0; variant < 4; ++variant) {
        std::string input = random_input(rng, size, bad);
        if (variant == 3 && !input.empty()) input.insert(rng() % input.size(), "\x1a");  // an end mark
        SCOPED_TRACE("size " + std::to_string(size) + " bad " + std::to_string(bad) + " variant " +
                     std::to_string(variant));
        IntegerReader bytes = bytes_reader(input);
        expect_model_reading(bytes, input, rng);
        std::FILE* file = file_with(input);
        ASSERT_NE(file, nullptr);
        IntegerReader from_file = file_reader(file);
        expect_model_reading(from_file, input, rng);
        std::fclose(file);
      }
    }
  }
}

// Each token at every offset from the start of the data over more than a
// window, so that it starts and ends at each place of a window, between
// common tokens; the end mark and a read past the window's end included.
TEST_P(ReaderProperty, EveryTokenAtEveryPlaceOfAWindow) {
  std::mt19937 rng(7);
  std::vector<std::string> cases(std::begin(tokens), std::end(tokens));
  cases.push_back("5\x1a 6");  // a byte 26 right after a token
  for (const std::string& token : cases) {
    for (std::size_t offset = 0; offset < 150; ++offset) {
      const std::string input = std::string(offset, ' ') + "-17 " + token + " 2147483647 " +
                                std::string(offset % 70, '\n') + "-2147483648 31";
      SCOPED_TRACE("token \"" + token + "\" at " + std::to_string(offset));
      IntegerReader reader = bytes_reader(input);
      expect_model_reading(reader, input, rng);
      // The same with the remaining bytes of the block shorter than a window.
      const std::string padded = std::string(block_size - 64 - offset % 64, ' ') + input;
      std::FILE* file = file_with(padded);
      ASSERT_NE(file, nullptr);
      IntegerReader from_file = file_reader(file);
      expect_model_reading(from_file, padded, rng);
      std::fclose(file);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Classifiers, ReaderProperty, ::testing::Values(cpu::Isa::plain, cpu::Isa::sse2),
                         [](const ::testing::TestParamInfo<cpu::Isa>& info) { return std::string(cpu::isa_name(info.param)); });

}  // namespace
}  // namespace polygon_solver
