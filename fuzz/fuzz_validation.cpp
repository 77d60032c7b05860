// The strict reader of input validators on arbitrary tests and sequences of
// reads: every run ends with 42 or 43, a rejection says where (a line and a
// column within the test), and every value returned is exactly the bytes it
// was read from: an integer's canonical decimal, a real's text with its
// count of decimals, a token's bytes of its set, each within its range.
//
// Input layout: byte 0: the number of reads (low 5 bits); then one byte per
// read (bits 0-2 the reader, 3-7 an argument); the rest is the test.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "arbiton/testing.h"
#include "arbiton/validation.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_validation: %s\n", what);
    std::abort();
}

struct Range {
    std::int64_t low;
    std::int64_t high;
};
constexpr Range ranges[4] = {{0, 100}, {-5, 5}, {INT64_MIN, INT64_MAX}, {-2147483648LL, 2147483647LL}};

const arbiton::CharSet lowercase = [] {
    arbiton::CharSet set;
    for (int c = 'a'; c <= 'z'; ++c) set.bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    return set;
}();

// The bytes a reader consumed: the stream reads the test in memory.
std::string_view consumed(const unsigned char* before) {
    const unsigned char* after = arbiton::validated_input.next;
    return {reinterpret_cast<const char*>(before), static_cast<std::size_t>(after - before)};
}

void run_reads(std::string_view ops) {
    arbiton::StrictStream& in = arbiton::validated_input;
    for (const char byte : ops) {
        const auto op = static_cast<unsigned char>(byte);
        const unsigned arg = op >> 3;
        const unsigned char* before = in.next;
        switch (op & 7) {
            case 0:
            case 7: {
                const Range r = ranges[arg & 3];
                const std::int64_t value = arbiton::expect_integer(in, r.low, r.high, "n");
                if (value < r.low || value > r.high) fail("integer out of its range");
                if (consumed(before) != std::to_string(value)) fail("integer not read from its canonical text");
                break;
            }
            case 1: arbiton::expect_blank(in); if (consumed(before) != " ") fail("blank"); break;
            case 2: {
                arbiton::expect_line_end(in);
                const std::string_view text = consumed(before);
                if (text != "\n" && !(in.crlf_allowed && text == "\r\n")) fail("line end");
                break;
            }
            case 3: {
                const int decimals = static_cast<int>(arg & 3);
                const double value = arbiton::expect_real(in, -1000, 1000, decimals, decimals + 1, "x");
                const std::string_view text = consumed(before);
                double parsed = 0;
                const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
                if (result.ptr != text.data() + text.size() || parsed != value) fail("real not read from its text");
                if (value < -1000 || value > 1000) fail("real out of its range");
                const std::size_t point = text.find('.');
                const std::size_t count = point == std::string_view::npos ? 0 : text.size() - point - 1;
                if (count < static_cast<std::size_t>(decimals) || count > static_cast<std::size_t>(decimals) + 1)
                    fail("real with a wrong count of decimals");
                if (text.find_first_of("eE+") != std::string_view::npos) fail("real not canonical");
                break;
            }
            case 4: {
                const std::string token = arbiton::expect_token(in, lowercase, 1, 1 + (arg & 7), "word");
                if (token != consumed(before) || token.empty() || token.size() > 1 + (arg & 7)) fail("token");
                for (const char c : token)
                    if (c < 'a' || c > 'z') fail("token byte outside its set");
                break;
            }
            case 5: arbiton::allow_crlf(in); break;
            case 6: arbiton::expect_end_of_file(in); break;
        }
    }
    arbiton::accept_input(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const std::size_t count = data[0] & 31;
    if (size < 1 + count) return -1;
    const std::string ops(reinterpret_cast<const char*>(data + 1), count);
    const std::string test(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);
    const auto run = arbiton::testing::run_validation(test, {}, [&] { run_reads(ops); });
    if (!run.ended || (run.exit_code != 42 && run.exit_code != 43)) fail("the run did not end with 42 or 43");
    if ((run.exit_code == 43) == run.message.empty()) fail("a message without a rejection, or none with one");
    if (run.exit_code == 43) {
        long long line = 0, column = 0;
        if (std::sscanf(run.message.c_str(), "line %lld, column %lld: ", &line, &column) != 2) fail("no place");
        long long lines = 1;
        for (const char c : test) lines += c == '\n';
        if (line < 1 || line > lines || column < 1 || column > static_cast<long long>(test.size()) + 1)
            fail("a place outside the test");
    }
    return 0;
}
