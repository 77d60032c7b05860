// The strict reader of input validators: what each reader accepts and
// returns, and the exit code and message of each fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "arbiton/testing.h"
#include "arbiton/validation.h"

namespace {

using arbiton::validated_input;
using arbiton::testing::run_validation;

// A test and what the validator reads from it.
struct ReaderCase {
    // Labels the row in a failure report through SCOPED_TRACE; nothing is looked up by it.
    const char* name;
    // The exact bytes of the input. Rows with a byte 26 pass a std::string, and that byte counts
    // as data, not as an end of the file.
    std::string test;
    // The validator's body, run while validated_input stands on the test's bytes. It has to end
    // the run itself, by accept_input, reject_input or the fault of a reader.
    std::function<void()> reads;
    // 42 for an accepted input, 43 for a rejected one.
    int exit_code;
    // Compared byte for byte, final line feed included; empty in the rows that are accepted. A
    // change of wording in the library's messages therefore has to be repeated in these rows.
    std::string message;
};

// One integer with the line end directly behind it. Nothing is skipped between the two, so "4 \n"
// fails in expect_line_end at column 2, not in the integer reader. The name "n" is part of the
// expected messages.
void int_line(std::int64_t low, std::int64_t high) {
    arbiton::expect_integer(validated_input, low, high, "n");
    arbiton::expect_line_end(validated_input);
}

// Both bounds on the decimals are inclusive and are checked apart from the value: 3.1 lies in
// 0..10 but is refused when exactly 2 digits are asked for. Equal bounds read "with 2 digits" in
// the message, different ones "with 0 to 6 digits".
void real_line(double low, double high, int min_decimals, int max_decimals) {
    arbiton::expect_real(validated_input, low, high, min_decimals, max_decimals, "x");
    arbiton::expect_line_end(validated_input);
}

// Has static storage, so the lambdas in the rows use it without capturing it.
const arbiton::CharSet lowercase = [] {
    arbiton::CharSet set;
    // The set is a bit map in 64-bit words: c >> 6 picks the word and c & 63 the bit in it. 'a' is
    // 97, so word 1, bit 33; 'z' is 122, so word 1, bit 58. The shifted one must be 64 bits wide,
    // as a plain int could not reach these bits.
    for (int c = 'a'; c <= 'z'; ++c) set.bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    return set;
}();

// The rows are built anew on a call, inside the running test, and hold their own strings and
// closures.
std::vector<ReaderCase> reader_cases() {
    // Accepting is a check too: accept_input demands the end of the file, which is how the rows
    // with bytes left after the first line get their "expected the end of the file" message.
    const auto accept = [] { arbiton::accept_input(validated_input); };
    // Appends the acceptance to a body. When a reader in f rejects, the run ends there and accept
    // is not reached, so the message is that of the first fault. The returned closure outlives
    // this call and so holds f and accept by value.
    const auto then_accept = [accept](std::function<void()> f) {
        return [f, accept] {
            f();
            accept();
        };
    };
    // Positions count from 1 and name the start of a refused token, not the byte at fault: "12a"
    // is reported at column 1 although its letter stands at column 3. A well-formed number too big
    // for 64 bits is out of range, not malformed: 9223372036854775808 is one above INT64_MAX. A
    // long token is quoted up to 40 bytes, with the dots outside the quotes.
    return {
        {"integer_line", "4\n", then_accept([] { int_line(0, 100); }), 42, ""},
        {"byte_26_is_data", std::string("4\n\x1Agarbage"), then_accept([] { int_line(0, 100); }), 43,
         "line 2, column 1: expected the end of the file, found \"\\x1Agarbage\"\n"},
        {"byte_26_inside_a_number", std::string("4\x1A\n"), then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"4\\x1A\" (not a number)\n"},
        {"leading_zero", "007\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"007\" (a leading zero)\n"},
        {"zero", "0\n", then_accept([] { int_line(0, 100); }), 42, ""},
        {"minus_zero", "-0\n", then_accept([] { int_line(-5, 5); }), 43,
         "line 1, column 1: expected n (an integer in -5..5), found \"-0\" (minus zero)\n"},
        {"above_range", "101\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"101\" (out of range)\n"},
        {"below_range", "-1\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"-1\" (out of range)\n"},
        {"plus_sign", "+5\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"+5\" (not a number)\n"},
        {"trailing_letter", "12a\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"12a\" (not a number)\n"},
        {"beyond_64_bits", "9223372036854775808\n",
         then_accept([] { int_line(INT64_MIN, INT64_MAX); }), 43,
         "line 1, column 1: expected n (an integer in -9223372036854775808..9223372036854775807), found "
         "\"9223372036854775808\" (out of range)\n"},
        {"twenty_digits", "99999999999999999999\n", then_accept([] { int_line(INT64_MIN, INT64_MAX); }), 43,
         "line 1, column 1: expected n (an integer in -9223372036854775808..9223372036854775807), found "
         "\"99999999999999999999\" (out of range)\n"},
        {"end_instead_of_number", "", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found the end of the file\n"},
        {"blank_at_line_end", "4 \n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 2: expected a line end (LF), found a blank\n"},
        {"no_line_end", "4", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 2: expected a line end (LF), found the end of the file\n"},
        {"crlf_refused", "4\r\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 2: expected a line end (LF), found a carriage return (CR LF line ends are not allowed)\n"},
        {"crlf_allowed", "4\r\n5\n",
         then_accept([] {
             // Set before the first line is read. It widens what ends a line and does not replace
             // LF: the first line here ends in CR LF, the second in LF alone, and both pass.
             arbiton::allow_crlf(validated_input);
             int_line(0, 100);
             int_line(0, 100);
         }),
         42, ""},
        {"lone_cr_with_crlf_allowed", "4\r5\n",
         then_accept([] {
             // Even when allowed, a carriage return ends a line only together with the line feed
             // after it; here a 5 follows. The setting also changes the message, which now expects
             // "LF or CR LF".
             arbiton::allow_crlf(validated_input);
             int_line(0, 100);
         }),
         43, "line 1, column 2: expected a line end (LF or CR LF), found a carriage return without a line feed after it\n"},
        {"two_blanks", "1  2\n",
         then_accept([] {
             // expect_blank takes exactly one blank, at column 2. The second one is left for the
             // next reader, so the fault is reported for b at column 3.
             arbiton::expect_integer(validated_input, 0, 9, "a");
             arbiton::expect_blank(validated_input);
             arbiton::expect_integer(validated_input, 0, 9, "b");
         }),
         43, "line 1, column 3: expected b (an integer in 0..9), found a blank\n"},
        {"tab_for_blank", "1\t2\n",
         then_accept([] {
             // No integer is read after the blank, because the tab at column 2 already ends the
             // run.
             arbiton::expect_integer(validated_input, 0, 9, "a");
             arbiton::expect_blank(validated_input);
         }),
         43, "line 1, column 2: expected a blank, found a tab\n"},
        {"position_on_a_later_line", "1\n2\n3 x\n",
         then_accept([] {
             int_line(0, 9);
             int_line(0, 9);
             int_line(0, 9);
         }),
         43, "line 3, column 2: expected a line end (LF), found a blank\n"},
        {"empty_line_at_the_end", "4\n\n", then_accept([] { int_line(0, 100); }), 43,
         "line 2, column 1: expected the end of the file, found a line end\n"},
        {"long_token_cut", std::string(100, '7') + "\n", then_accept([] { int_line(0, 100); }), 43,
         "line 1, column 1: expected n (an integer in 0..100), found \"" + std::string(40, '7') +
             "\"... (out of range)\n"},
        {"real", "3.14\n", then_accept([] { real_line(0, 10, 2, 2); }), 42, ""},
        {"negative_real", "-1.50\n", then_accept([] { real_line(-2, 2, 1, 3); }), 42, ""},
        {"real_decimals_short", "3.1\n", then_accept([] { real_line(0, 10, 2, 2); }), 43,
         "line 1, column 1: expected x (a real in 0..10 with 2 digits after the point), found \"3.1\" "
         "(1 digit after the point)\n"},
        {"real_point_refused", "3.0\n", then_accept([] { real_line(0, 10, 0, 0); }), 43,
         "line 1, column 1: expected x (a real in 0..10 with 0 digits after the point), found \"3.0\" "
         "(1 digit after the point)\n"},
        {"real_leading_zero", "03.14\n", then_accept([] { real_line(0, 10, 2, 2); }), 43,
         "line 1, column 1: expected x (a real in 0..10 with 2 digits after the point), found \"03.14\" "
         "(a leading zero)\n"},
        {"real_minus_zero", "-0.00\n", then_accept([] { real_line(-1, 1, 2, 2); }), 43,
         "line 1, column 1: expected x (a real in -1..1 with 2 digits after the point), found \"-0.00\" "
         "(minus zero)\n"},
        {"real_exponent", "1e5\n", then_accept([] { real_line(0, 1e6, 0, 6); }), 43,
         "line 1, column 1: expected x (a real in 0..1000000 with 0 to 6 digits after the point), found \"1e5\" "
         "(not a number)\n"},
        {"real_without_whole_part", ".5\n", then_accept([] { real_line(0, 1, 0, 6); }), 43,
         "line 1, column 1: expected x (a real in 0..1 with 0 to 6 digits after the point), found \".5\" "
         "(not a number)\n"},
        {"real_point_without_decimals", "5.\n", then_accept([] { real_line(0, 10, 0, 6); }), 43,
         "line 1, column 1: expected x (a real in 0..10 with 0 to 6 digits after the point), found \"5.\" "
         "(not a number)\n"},
        {"real_above_range", "2.50\n", then_accept([] { real_line(0, 2, 2, 2); }), 43,
         "line 1, column 1: expected x (a real in 0..2 with 2 digits after the point), found \"2.50\" "
         "(out of range)\n"},
        {"token", "abc\n",
         then_accept([] {
             // Three letters with a maximum of 3: the upper bound is inclusive.
             arbiton::expect_token(validated_input, lowercase, 1, 3, "word");
             arbiton::expect_line_end(validated_input);
         }),
         42, ""},
        {"token_too_long", "abcd\n",
         then_accept([] { arbiton::expect_token(validated_input, lowercase, 1, 3, "word"); }), 43,
         "line 1, column 1: expected word (1 to 3 allowed characters), found \"abcd\"... (too long)\n"},
        {"token_too_short", "ab\n",
         then_accept([] { arbiton::expect_token(validated_input, lowercase, 3, 3, "word"); }), 43,
         "line 1, column 1: expected word (3 allowed characters), found \"ab\" (too short)\n"},
        {"token_missing", "!\n",
         then_accept([] { arbiton::expect_token(validated_input, lowercase, 1, 3, "word"); }), 43,
         "line 1, column 1: expected word (1 to 3 allowed characters), found \"!\"\n"},
        {"token_stops_at_a_foreign_byte", "ab!\n",
         then_accept([] {
             // The token ends before the first byte outside the set. "ab" is long enough for 1 to
             // 3 characters, so the token passes and the line end reader reports the "!" at column
             // 3. With no allowed byte at all, as in the row before, the token reader itself
             // reports the fault.
             arbiton::expect_token(validated_input, lowercase, 1, 3, "word");
             arbiton::expect_line_end(validated_input);
         }),
         43, "line 1, column 3: expected a line end (LF), found \"!\"\n"},
        {"rejection_at_a_place", "5\n",
         [] {
             // Taken before the integer is read, because reading moves the position on: afterwards
             // it would be column 2, and the message has to point at the number. This row goes
             // without then_accept, since reject_input ends the run.
             const arbiton::TextPosition at = arbiton::strict_position(validated_input);
             arbiton::expect_integer(validated_input, 0, 9, "n");
             arbiton::reject_input(at, "n is odd");
         },
         43, "line 1, column 1: n is odd\n"},
    };
}

TEST(StrictReader, ExitCodesAndMessages) {
    for (const ReaderCase& c : reader_cases()) {
        SCOPED_TRACE(c.name);
        const arbiton::testing::ValidationRun run = run_validation(c.test, {}, c.reads);
        // Fails for a body that merely returns, with neither an acceptance nor a rejection.
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.message, c.message);
    }
}

TEST(StrictReader, ReturnsTheValuesRead) {
    // The results live outside the body, which fills them by reference, because accept_input ends
    // the run and nothing can be returned. Their starting values differ from the expected ones, so
    // a read that did not happen shows.
    std::int64_t low = 0;
    std::int64_t high = 0;
    double real = 0;
    std::string word;
    const auto run = run_validation("-9223372036854775808 9223372036854775807\n-1.25 abc\n", {}, [&] {
        // The limits are the ends of the 64-bit range and the input holds both, so this also
        // checks that the bounds are inclusive and that the most negative value is read without
        // overflow.
        low = arbiton::expect_integer(validated_input, INT64_MIN, INT64_MAX, "low");
        arbiton::expect_blank(validated_input);
        high = arbiton::expect_integer(validated_input, INT64_MIN, INT64_MAX, "high");
        arbiton::expect_line_end(validated_input);
        real = arbiton::expect_real(validated_input, -2, 2, 2, 2, "x");
        arbiton::expect_blank(validated_input);
        word = arbiton::expect_token(validated_input, lowercase, 1, 5, "word");
        arbiton::expect_line_end(validated_input);
        arbiton::accept_input(validated_input);
    });
    EXPECT_EQ(run.exit_code, 42);
    EXPECT_EQ(low, INT64_MIN);
    EXPECT_EQ(high, INT64_MAX);
    // Compared exactly: -1.25 has an exact binary form, so no tolerance is needed.
    EXPECT_EQ(real, -1.25);
    EXPECT_EQ(word, "abc");
}

TEST(StrictReader, Flags) {
    bool simple = false;
    arbiton::FlagValue limit;
    auto run = run_validation("", {"--simple", "max_n=7"}, [&] {
        // This flag is asked for by its whole spelling, while the one with a value is asked for by
        // the name before its "=".
        simple = arbiton::has_validation_flag("--simple");
        limit = arbiton::validation_flag_value("max_n");
        // A trailing "=" in the list stands for a flag that carries a value, so "max_n=" covers
        // "max_n=7".
        arbiton::require_known_flags({"--simple", "max_n="});
        arbiton::accept_input(validated_input);
    });
    EXPECT_EQ(run.exit_code, 42);
    EXPECT_TRUE(simple);
    EXPECT_TRUE(limit.found);
    EXPECT_EQ(limit.value, "7");

    // The body accepts nothing, so the check of the flags must end the run by itself. The exit
    // code is 1, not 43: the fault is in the call of the validator, not in the input.
    run = run_validation("", {"--simpel"}, [] { arbiton::require_known_flags({"--simple"}); });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.message, "unknown flag \"--simpel\"; known flags: --simple\n");
}

// A file read in blocks: positions, bytes 26 and faults across the block edges.
TEST(StrictReader, FileAcrossBlocks) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("strict_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes += "1\n";  // 80000 bytes, past the first block
    bytes += "2\x1A\n";
    {
        // Binary mode, because text mode on Windows would write LF as CR LF, which the reader
        // refuses by default.
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Closing writes out what is still buffered, so it has to come before the reader opens the
        // file.
        std::fclose(file);
    }
    // Kept outside the body to survive the end of the run. It is raised only after a whole line
    // has been read, so after an early fault it tells how many lines were good.
    int lines = 0;
    // Closed after the run, which a rejection leaves with the file open (as
    // the end of a process would close it; Windows removes no open file).
    arbiton::StrictStream stream;
    const auto run = run_validation("", {}, [&] {
        arbiton::open_strict_file(stream, path.string());
        for (; lines < 40000; ++lines) {
            arbiton::expect_integer(stream, 1, 1, "one");
            arbiton::expect_line_end(stream);
        }
        // Expected to end the run: byte 26 belongs to the token, so "2\x1A" is no number although
        // the 2 alone would be in range.
        arbiton::expect_integer(stream, 0, 9, "last");
    });
    arbiton::close_strict_stream(stream);
    std::filesystem::remove(path);
    EXPECT_EQ(lines, 40000);
    EXPECT_EQ(run.exit_code, 43);
    EXPECT_EQ(run.message, "line 40001, column 1: expected last (an integer in 0..9), found \"2\\x1A\" (not a number)\n");
}

}  // namespace
