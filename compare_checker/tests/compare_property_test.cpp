// The comparison against a plain model of its rule on generated pairs:
// identical stretches are read block by block, so the cases straddle the
// 64 KiB read blocks and put blanks, differences and end marks everywhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "compare.h"
#include "compare_model.h"

namespace {

using compare_model::blank;
using compare_model::expected_console;

void write_file(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A folder of this process's own (other test processes may run at the same
// time), removed at the end.
struct OwnFolder {
    std::string path;
    OwnFolder() {
        std::string pattern = testing::TempDir() + "compare_property_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern + "/";
    }
    ~OwnFolder() {
        for (const char* name : {"output.txt", "answer.txt"}) std::remove((path + name).c_str());
        rmdir(path.c_str());
    }
};

const std::string& own_folder() {
    static const OwnFolder folder;
    return folder.path;
}

std::string run_compare(const std::string& output, const std::string& answer) {
    const std::string out_path = own_folder() + "output.txt";
    const std::string ans_path = own_folder() + "answer.txt";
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

TEST(CompareProperty, MatchesTheRuleOnGeneratedPairs) {
    std::mt19937 rng(20261222);
    const std::size_t block = arbiton::CheckStream::buffer_size;
    const std::size_t sizes[] = {0, 1, 5, 63, 64, 65, 1000, block - 1, block, block + 1, 3 * block + 17};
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

}  // namespace
