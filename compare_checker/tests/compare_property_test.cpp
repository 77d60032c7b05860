// The comparison against a plain model of its rule on generated pairs:
// stretches are compared 64 bytes at a time (identical blocks whole, other
// blocks by their packed non-blank bytes, 256 at a time) inside 64 KiB read
// blocks, so the cases straddle all of these and put blanks, differences
// and end marks everywhere, with each set of machine code the processor has.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "blocks.h"
#include "compare.h"
#include "compare_model.h"
#include "process.h"

namespace {

using compare::detail::Kernels;
using compare_model::blank;
using compare_model::expected_console;

void write_file(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A folder of this test process's own: other test processes (other builds
// on the machine included) write files of the same names at the same time.
struct ScratchFolder {
    std::string dir = e2e::make_temp_dir();
    ~ScratchFolder() { e2e::remove_tree(dir); }
};

std::string run_compare(const std::string& output, const std::string& answer) {
    static const ScratchFolder scratch;
    const std::string out_path = scratch.dir + "/compare_output.txt";
    const std::string ans_path = scratch.dir + "/compare_answer.txt";
    write_file(out_path, output);
    write_file(ans_path, answer);
    return arbiton::testing::run_check({"compare_checker", out_path, out_path, ans_path}, compare::run_compare_check)
        .console;
}

// A text of words between blank runs of every kind.
std::string random_text(std::mt19937& rng, std::size_t size) {
    static const char* const blanks[] = {" ", "\t", "\r\n", "\n", "   ", "\n\n"};
    std::string text;
    while (text.size() < size) {
        const int word = 1 + static_cast<int>(rng() % 9);
        for (int k = 0; k < word; ++k) text.push_back(static_cast<char>('a' + rng() % 3));
        text += blanks[rng() % 6];
    }
    return text;
}

// The same characters with another blank layout.
std::string relaid(std::mt19937& rng, const std::string& text) {
    std::string out;
    for (char c : text) {
        if (blank(c)) continue;
        out.push_back(c);
        if (rng() % 4 == 0) out += (rng() % 2 ? "\r\n" : " ");
    }
    return out;
}

// Each test runs once per set of machine code; a set the processor lacks is
// skipped, naming it.
class CompareProperty : public ::testing::TestWithParam<Kernels> {
  protected:
    void SetUp() override {
        if (!compare::detail::use_kernels(GetParam())) {
            GTEST_SKIP() << "this processor lacks " << cpu::isa_name(GetParam()) << " (or this build has no such kernels)";
        }
    }
    void TearDown() override { compare::detail::use_best_kernels(); }
};

TEST_P(CompareProperty, MatchesTheRuleOnGeneratedPairs) {
    std::mt19937 rng(20261222);
    const std::size_t block = arbiton::CheckStream::buffer_size;
    const std::size_t sizes[] = {0, 1, 5, 63, 64, 65, 255, 256, 257, 1000, 2100, block - 1, block, block + 1, 3 * block + 17};
    for (std::size_t size : sizes) {
        for (int variant = 0; variant < 10; ++variant) {
            const std::string answer = random_text(rng, size);
            std::string output = variant % 2 ? relaid(rng, answer) : answer;
            switch (variant / 2) {
                case 1:  // one character changed, late, so that the position counts whole blocks
                    if (!output.empty()) output[output.size() - 1 - rng() % (output.size() / 8 + 1)] = 'z';
                    break;
                case 2:  // cut short
                    output.resize(output.size() / 2);
                    break;
                case 3:  // something more at the end, or an end mark in the middle
                    output += rng() % 2 ? "x" : " \x1a tail";
                    break;
                case 4:  // a blank at a block boundary of one side only, then a late difference
                    if (output.size() > block) output = output.substr(0, block - 1) + " " + output.substr(block - 1);
                    if (!output.empty()) output.back() = 'z';
                    break;
                default:
                    break;
            }
            SCOPED_TRACE("size " + std::to_string(size) + " variant " + std::to_string(variant));
            EXPECT_EQ(run_compare(output, answer), expected_console(output, answer));
        }
    }
}

// Short numbers separated by single blanks, the common shape of a large output.
std::string dense_text(std::mt19937& rng, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += std::to_string(rng() % 100000);
        text += ' ';
    }
    return text;
}

// The same characters one token per line with CR LF.
std::string one_per_line(const std::string& text) {
    std::string out;
    for (char c : text) out += c == ' ' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// How the two files are laid out around a difference.
enum class Layout { same, shifted, per_line };

// A pair whose first difference (or byte 26) is at byte `place` of one file.
struct Placed {
    std::string output;
    std::string answer;
};

// Changes the non-blank byte at or after place in text (the end mark instead
// of a change when mark is set); false if there is none.
bool change_at(std::string& text, std::size_t place, bool mark) {
    while (place < text.size() && blank(text[place])) ++place;
    if (place >= text.size()) return false;
    text[place] = mark ? '\x1a' : '#';
    return true;
}

// Places inside the comparison's blocks that a difference must be found at
// whatever its alignment: every byte of the first blocks and batches, and the
// edges of the 64 KiB read blocks.
std::vector<std::size_t> difference_places() {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < 600; ++i) places.push_back(i);
    const std::size_t block = arbiton::CheckStream::buffer_size;
    for (std::size_t i = block - 17; i < block + 17; ++i) places.push_back(i);
    return places;
}

TEST_P(CompareProperty, DifferenceAtEveryAlignment) {
    std::mt19937 rng(26);
    // Short files for the places near the start, long ones for the others.
    const std::string short_answer = dense_text(rng, 1000);
    const std::string long_answer = dense_text(rng, arbiton::CheckStream::buffer_size + 400);
    for (Layout layout : {Layout::same, Layout::shifted, Layout::per_line}) {
        for (std::size_t place : difference_places()) {
            const std::string& answer = place + 200 < short_answer.size() ? short_answer : long_answer;
            const std::string output = layout == Layout::same      ? answer
                                       : layout == Layout::shifted ? " " + answer
                                                                   : one_per_line(answer);
            for (int side = 0; side < 2; ++side) {
                Placed pair{output, answer};
                if (!change_at(side == 0 ? pair.output : pair.answer, place, false)) continue;
                SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + " place " + std::to_string(place) +
                             (side == 0 ? " in the output" : " in the answer"));
                ASSERT_EQ(run_compare(pair.output, pair.answer), expected_console(pair.output, pair.answer));
            }
        }
    }
}

// A byte 26 where a block starts or ends, with a difference just before it
// (found) or just after it (never seen).
TEST_P(CompareProperty, EndMarkNextToADifference) {
    std::mt19937 rng(1);
    const std::size_t block = arbiton::CheckStream::buffer_size;
    const std::string answer = dense_text(rng, block + 400);
    const std::size_t places[] = {0, 1, 62, 63, 64, 65, 255, 256, 257, block - 2, block - 1, block, block + 1};
    for (Layout layout : {Layout::same, Layout::shifted, Layout::per_line}) {
        const std::string output = layout == Layout::same      ? answer
                                   : layout == Layout::shifted ? " " + answer
                                                               : one_per_line(answer);
        for (std::size_t place : places) {
            for (int side = 0; side < 4; ++side) {
                Placed pair{output, answer};
                std::string& marked = side % 2 == 0 ? pair.output : pair.answer;
                if (!change_at(marked, place, true)) continue;
                const std::size_t mark = marked.find('\x1a');
                // Just before the mark, or in the first character after it.
                const bool before = side < 2;
                std::size_t changed = before ? mark : marked.find_first_not_of(" \r\n", mark + 1);
                if (before) {
                    while (changed > 0 && blank(marked[changed - 1])) --changed;
                    if (changed == 0) continue;
                    --changed;
                }
                if (changed == std::string::npos) continue;
                marked[changed] = '#';
                SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + " mark at " + std::to_string(mark) +
                             (side % 2 == 0 ? " in the output" : " in the answer") +
                             (before ? ", a difference before it" : ", a difference after it"));
                ASSERT_EQ(run_compare(pair.output, pair.answer), expected_console(pair.output, pair.answer));
            }
        }
    }
}

std::string kernels_name(const ::testing::TestParamInfo<Kernels>& info) { return cpu::isa_name(info.param); }

INSTANTIATE_TEST_SUITE_P(Kernels, CompareProperty, ::testing::Values(Kernels::plain, Kernels::sse2, Kernels::avx2),
                         kernels_name);

}  // namespace
