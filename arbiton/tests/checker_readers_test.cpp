// The readers a checker author needs beyond the classic three: 64-bit
// integers, named readers with a range that blame by role, and the
// tolerance comparison of reals.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "arbiton/stream_failure.h"
#include "support.h"

namespace arbiton_tests {
namespace {

using arbiton::Text255;

TEST(TextToInt64, Table) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Row rows[] = {
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551616", std::nullopt},  // past the accumulator
        {"000000000000000000000000042", 42},
        {"  -0", 0},
        {"+2147483648", 2147483648LL},
        {"$7FFFFFFFFFFFFFFF", INT64_MAX},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"-$1", -1},
        {"$10000000000000000", std::nullopt},  // 17 digits: a 1 bit shifted out
        {"$00000000000000000A", 10},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"12 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const arbiton::Int64Conversion got = arbiton::text_to_int64(Text255(std::string_view(row.text)));
        EXPECT_EQ(got.success, row.value.has_value());
        if (row.value) {
            EXPECT_EQ(got.value, *row.value);
        }
    }
}

class NamedReaders : public LibraryTest {
protected:
    // Reads "7", then token with reader, from a file of role; the value, or
    // the failure stream_error would have ended the run with.
    template <typename Read>
    std::optional<arbiton::StreamFailure> read_second(const std::string& token, arbiton::StreamRole role, Read read) {
        arbiton::CheckStream& stream = open(write_file("numbers.txt", "7\n  " + token + "\n"), role);
        return arbiton::catch_stream_failure([&] {
            arbiton::read_int32(stream);
            read(stream);
        });
    }
};

// Each reader at both bounds and one beyond, in each role: inside, the value;
// outside, a wrong answer of the contestant's naming the value, its name and
// its place, and in the jury's files a failure of the check naming the file.
TEST_F(NamedReaders, BoundsAndOneBeyondInEachRole) {
    struct Row {
        const char* reader;
        std::string token;
        long double value;        // when inside
        const char* out_of_range;  // the message when outside, UTF-8; nullptr: inside
    };
    const Row rows[] = {
        {"int32", "1", 1, nullptr},
        {"int32", "100", 100, nullptr},
        {"int32", "0", 0, " n = 0 вне отрезка [1, 100] (токен 2)"},
        {"int32", "101", 0, " n = 101 вне отрезка [1, 100] (токен 2)"},
        {"int32", "$65", 0, " n = 101 вне отрезка [1, 100] (токен 2)"},  // the value, not the token
        {"int64", "-9223372036854775808", -9223372036854775807.0L - 1, nullptr},
        {"int64", "1099511627776", 1099511627776.0L, nullptr},
        {"int64", "1099511627777", 0, " сумма = 1099511627777 вне отрезка [-9223372036854775808, 1099511627776] (токен 2)"},
        {"real", "-0.5", -0.5L, nullptr},
        {"real", "0.5", 0.5L, nullptr},
        {"real", "-0.50001", 0, " x = \"-0.50001\" вне отрезка [-0.5, 0.5] (токен 2)"},
        {"real", "5e-1", 0.5L, nullptr},
        {"real", "0.5000000000000000001", 0, " x = \"0.5000000000000000001\" вне отрезка [-0.5, 0.5] (токен 2)"},
    };
    for (const Row& row : rows) {
        for (arbiton::StreamRole role : {arbiton::role_output, arbiton::role_input, arbiton::role_answer}) {
            SCOPED_TRACE(std::string(row.reader) + " " + row.token + ", role " + std::to_string(int(role)));
            long double got = -1;
            const std::string reader = row.reader;
            const auto failure = read_second(row.token, role, [&](arbiton::CheckStream& s) {
                if (reader == "int32") got = arbiton::read_int32(s, 1, 100, "n");
                if (reader == "int64") got = static_cast<long double>(arbiton::read_int64(s, INT64_MIN, 1LL << 40, "сумма"));
                if (reader == "real") got = arbiton::read_real(s, -0.5L, 0.5L, "x");
            });
            if (row.out_of_range == nullptr) {
                ASSERT_FALSE(failure) << arbiton::cp866_to_utf8(failure->comment.view());
                EXPECT_EQ(got, row.value);
                continue;
            }
            ASSERT_TRUE(failure);
            const std::string path = path_of("numbers.txt");
            if (role == arbiton::role_output) {
                EXPECT_EQ(failure->verdict, arbiton::wrong_answer);
                EXPECT_EQ(arbiton::cp866_to_utf8(failure->comment.view()), row.out_of_range);
            } else {
                EXPECT_EQ(failure->verdict, arbiton::judge_failure);
                EXPECT_EQ(arbiton::cp866_to_utf8(failure->comment.view()), row.out_of_range + (" (" + path + ")"));
            }
        }
    }
}

// What is missing is named: the value expected at an early end, the file
// when a jury's file is not there; a bad token keeps the name and place even
// when it fills the 255 bytes.
TEST_F(NamedReaders, MissingValuesFilesAndBadTokensAreNamed) {
    const std::string numbers = write_file("numbers.txt", "7 \r\n\t");
    const std::string long_token = write_file("long.txt", "7 " + std::string(200, '1') + std::string(55, 'x'));
    const std::string missing = path_of("absent.txt");
    struct Row {
        const char* what;
        std::string path;
        arbiton::StreamRole role;
        arbiton::Verdict verdict;
        std::string comment;  // UTF-8
    };
    const Row rows[] = {
        {"early end in the output", numbers, arbiton::role_output, arbiton::presentation_error,
         " Неожиданный конец файла: ожидалось m (токен 2)"},
        {"early end in the answer", numbers, arbiton::role_answer, arbiton::judge_failure,
         " Неожиданный конец файла: ожидалось m (токен 2) (" + numbers + ")"},
        {"missing answer", missing, arbiton::role_answer, arbiton::judge_failure,
         " Отсутствует файл " + missing + " (" + missing + ")"},
        {"missing input", missing, arbiton::role_input, arbiton::judge_failure,
         " Отсутствует файл " + missing + " (" + missing + ")"},
        {"255-byte bad token in the output", long_token, arbiton::role_output, arbiton::presentation_error, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        arbiton::CheckStream& stream = open(row.path, row.role);
        const auto failure = arbiton::catch_stream_failure([&] {
            if (stream.is_open()) arbiton::read_int32(stream);
            arbiton::read_int32(stream, 0, 9, "m");
        });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->verdict, row.verdict);
        const std::string comment = arbiton::cp866_to_utf8(failure->comment.view());
        if (std::string(row.what).find("bad token") == std::string::npos) {
            EXPECT_EQ(comment, row.comment);
            continue;
        }
        // The token's two ends and the words after it fit in the 255 bytes.
        const std::string before = cp866(" Вместо ");
        const std::string after = cp866(" ожидалось целое m (токен 2)");
        const std::size_t kept = 255 - before.size() - after.size() - 5;
        const std::string token = std::string(200, '1') + std::string(55, 'x');
        EXPECT_EQ(failure->comment.str(), before + "\"" + token.substr(0, (kept + 1) / 2) + "..." +
                                              token.substr(255 - kept / 2) + "\"" + after);
        EXPECT_EQ(failure->comment.size(), 255U);
    }
}

TEST(RealsClose, EdgesZerosNegativesInfinities) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Row {
        long double expected, got, abs_tol, rel_tol;
        bool close;
    };
    const Row rows[] = {
        {1.0L, 1.25L, 0.25L, 0, true},  // at the absolute edge (exact in binary)
        {1.0L, 1.25L + 1e-18L, 0.25L, 0, false},
        {8.0L, 10.0L, 0, 0.25L, true},  // at the relative edge: 0.25 * |8|
        {8.0L, 10.0L + 1e-17L, 0, 0.25L, false},
        {-8.0L, -6.0L, 0, 0.25L, true},  // relative to |expected|
        {-8.0L, 6.0L, 0, 0.25L, false},
        {10.0L, 8.0L, 0, 0.2L, true},  // relative to the expected value, not the larger
        {8.0L, 10.0L, 0, 0.2L, false},
        {0.0L, 1e-9L, 0, 0.5L, false},  // relative to a zero allows nothing
        {0.0L, -0.0L, 0, 0, true},
        {0.0L, 1e-9L, 1e-9L, 0, true},
        {5.0L, 5.0L, 0, 0, true},
        {inf, inf, 0, 0, true},
        {-inf, -inf, 1, 1, true},
        {inf, -inf, 1, 1, false},
        {inf, 1e300L, 1, 1, false},  // an infinity is close only to itself
        {1e300L, inf, 1, 1, false},
        {nan, nan, 1, 1, false},
        {1.0L, nan, inf, inf, false},
        {1.0L, 2.0L, -1, -1, false},  // a negative tolerance allows nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<double>(row.expected)) + " vs " + std::to_string(static_cast<double>(row.got)));
        EXPECT_EQ(arbiton::reals_close(row.expected, row.got, row.abs_tol, row.rel_tol), row.close);
    }
}

TEST(RealsClose, MismatchComment) {
    EXPECT_EQ(arbiton::cp866_to_utf8(arbiton::reals_mismatch_comment(1.5L, 1.75L, 1e-6L, 0.1L, "площадь").view()),
              "площадь = 1.75 вместо 1.5: разница 0.25, допустимо 0.15");
    EXPECT_EQ(arbiton::cp866_to_utf8(arbiton::reals_mismatch_comment(2, -2, 0.5L, 0).view()),
              "-2 вместо 2: разница 4, допустимо 0.5");
}

}  // namespace
}  // namespace arbiton_tests
