// The three number readers, read from real files, and the conversions behind them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support.h"

namespace arbiton_tests {
namespace {

using arbiton::Text255;

// What a reader should make of a token.
struct Expect {
    enum Kind { value, fails, too_large, about } kind;
    long double number = 0;
};
constexpr Expect is(long double v) { return {Expect::value, v}; }
constexpr Expect fails{Expect::fails};
constexpr Expect too_large{Expect::too_large};
constexpr Expect about(long double v) { return {Expect::about, v}; }

enum class Reader { int32, int16, real };

class NumberReaders : public LibraryTest {
protected:
    // Reads token, surrounded by blanks, tabs and line ends, from a contestant
    // output with reader, and checks the value or the way the run ended.
    void check(const std::string& token, Reader reader, const Expect& expect) {
        const std::string path = write_file("number.txt", " \t" + token + "\r\n 99");
        arbiton::CheckStream& stream = open(path, arbiton::role_output);
        long double got = 0;
        const Outcome outcome = run_caught([&] {
            switch (reader) {
                case Reader::int32: got = arbiton::read_int32(stream); break;
                case Reader::int16: got = arbiton::read_int16(stream); break;
                case Reader::real: got = arbiton::read_real(stream); break;
            }
        });
        const std::string pe = cp866("PE Неверный формат вывода");
        switch (expect.kind) {
            case Expect::value:
                ASSERT_FALSE(outcome.ended) << arbiton::cp866_to_utf8(outcome.console);
                EXPECT_EQ(got, expect.number);
                EXPECT_EQ(std::signbit(got), std::signbit(expect.number));
                EXPECT_EQ(stream.current_char(), '\r');  // the delimiter is not consumed
                break;
            case Expect::about:
                ASSERT_FALSE(outcome.ended) << arbiton::cp866_to_utf8(outcome.console);
                EXPECT_TRUE(std::isfinite(got));
                EXPECT_NEAR(static_cast<double>(got / expect.number), 1.0, 1e-15);
                break;
            case Expect::too_large:
                expect_ends(outcome, 3, "PE Неверный формат вывода  Слишком большое число (ожидалось целое) \r\n");
                break;
            case Expect::fails:
                if (reader == Reader::real)
                    expect_ends(outcome, 3, "PE Неверный формат вывода  Вместо \"" + token + "\" ожидалось вещественное \r\n");
                else
                    expect_ends(outcome, 3, "PE Неверный формат вывода  Вместо \"" + token + "\" ожидалось дл. целое \r\n");
                break;
        }
    }
};

TEST_F(NumberReaders, TokenTable) {
    struct Row {
        const char* token;
        Expect int32, int16, real;
    };
    const Row rows[] = {
        {"40000", is(40000), too_large, is(40000)},
        {"2147483647", is(2147483647), too_large, is(2147483647)},
        {"2147483648", fails, fails, is(2147483648.0L)},  // not-an-integer, not too large
        {"-2147483648", is(-2147483648.0L), too_large, is(-2147483648.0L)},
        {"-0", is(0), is(0), is(-0.0L)},
        {"+7", is(7), is(7), is(7)},
        {"007", is(7), is(7), is(7)},
        {"$1a", is(26), is(26), fails},
        {"$FFFF", is(65535), too_large, fails},
        {"$FFFFFFFF", is(-1), is(-1), fails},
        {"$80000000", is(-2147483648.0L), too_large, fails},
        {"$FFFFFFFFF", fails, fails, fails},
        {"$", fails, fails, fails},
        {"1.0", fails, fails, is(1)},
        {"1e5", fails, fails, is(100000)},
        {"5.", fails, fails, is(5)},
        {".5", fails, fails, is(0.5)},
        {".", fails, fails, is(0)},
        {"+", fails, fails, fails},
        {"e5", fails, fails, fails},
        {"1e", fails, fails, fails},
        {"1,5", fails, fails, fails},
        {"1.2.3", fails, fails, fails},
        {"1e$A", fails, fails, is(1e10L)},
        {"1e4999", fails, fails, fails},
        {"2e4932", fails, fails, fails},
        {"1e4932", fails, fails, about(1e4932L)},
        {"1e-4998", fails, fails, is(0)},
        {"12;", fails, fails, fails},
        // Beyond the table: the 16-bit bounds, and what only the integer readers take.
        {"32767", is(32767), is(32767), is(32767)},
        {"-32768", is(-32768), is(-32768), is(-32768)},
        {"32768", is(32768), too_large, is(32768)},
        {"-32769", is(-32769), too_large, is(-32769)},
        {"-$8000", is(-32768), is(-32768), fails},
        {"-", fails, fails, fails},
        {"-.", fails, fails, is(-0.0L)},
        {"1e+", fails, fails, fails},
        {"1E-2", fails, fails, is(0.01L)},
    };
    const char* names[] = {"read_int32", "read_int16", "read_real"};
    for (const Row& row : rows) {
        const Expect* expects[] = {&row.int32, &row.int16, &row.real};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(std::string(names[r]) + " on " + row.token);
            check(row.token, static_cast<Reader>(r), *expects[r]);
        }
    }
}

TEST_F(NumberReaders, NumbersFollowOneAnotherAcrossAnyBlanks) {
    // A form feed is not a blank: it belongs to the token.
    arbiton::CheckStream& stream =
        open(write_file("numbers.txt", "1\t2\r\n\r\n 3\n\n\t\t-4.5 \r 6e1\n\f7"), arbiton::role_output);
    const Outcome outcome = run_caught([&] {
        EXPECT_EQ(arbiton::read_int16(stream), 1);
        EXPECT_EQ(arbiton::read_int32(stream), 2);
        EXPECT_EQ(arbiton::read_int16(stream), 3);
        EXPECT_EQ(arbiton::read_real(stream), -4.5L);
        EXPECT_EQ(arbiton::read_real(stream), 60.0L);
        arbiton::read_int32(stream);
    });
    expect_ends(outcome, 3, "PE Неверный формат вывода  Вместо \"\f7\" ожидалось дл. целое \r\n");
}

TEST_F(NumberReaders, LastNumberWithoutLineEndThenEndOfFile) {
    arbiton::CheckStream& stream = open(write_file("last.txt", "\n17"), arbiton::role_output);
    const Outcome outcome = run_caught([&] {
        EXPECT_EQ(arbiton::read_int32(stream), 17);
        EXPECT_TRUE(stream.at_eof());
        arbiton::read_real(stream);
    });
    expect_ends(outcome, 3, "PE Неверный формат вывода  Неожиданный конец файла \r\n");
}

// The same failures in each role: the contestant's output keeps the verdict and
// the message, the jury's files fail the check and name the file.
TEST_F(NumberReaders, FailuresByRole) {
    struct Row {
        const char* what;
        std::string content;
        Reader reader;
        std::string message;  // UTF-8
    };
    const Row rows[] = {
        {"end of file", "  \r\n\t", Reader::int16, " Неожиданный конец файла"},
        {"256-byte token", " " + std::string(256, '1'), Reader::real, " Слишком длинная строка во входном файле"},
        {"not an integer", "1.5", Reader::int32, " Вместо \"1.5\" ожидалось дл. целое"},
        {"too large", "-40000", Reader::int16, " Слишком большое число (ожидалось целое)"},
        {"not a real", "1e4999", Reader::real, " Вместо \"1e4999\" ожидалось вещественное"},
    };
    for (const Row& row : rows) {
        const std::string path = write_file("f.txt", row.content);
        for (arbiton::StreamRole role : {arbiton::role_input, arbiton::role_output, arbiton::role_answer}) {
            SCOPED_TRACE(std::string(row.what) + ", role " + std::to_string(int(role)));
            arbiton::CheckStream& stream = open(path, role);
            const Outcome outcome = run_caught([&] {
                if (row.reader == Reader::int16) arbiton::read_int16(stream);
                if (row.reader == Reader::int32) arbiton::read_int32(stream);
                if (row.reader == Reader::real) arbiton::read_real(stream);
            });
            if (role == arbiton::role_output)
                expect_ends(outcome, 3, "PE Неверный формат вывода " + row.message + " \r\n");
            else
                expect_ends(outcome, 4, "Облом " + row.message + " (" + path + ") \r\n");
        }
    }
}

TEST_F(NumberReaders, LongBadTokenIsCutInTheMessage) {
    // 255 bytes: read whole, but " Вместо \"" + token passes 255, so the
    // closing quote and the words after it are lost.
    const std::string token = "x" + std::string(254, '7');
    arbiton::CheckStream& stream = open(write_file("long.txt", token), arbiton::role_output);
    const Outcome outcome = run_caught([&] { arbiton::read_int32(stream); });
    const std::string message = (cp866(" Вместо \"") + token).substr(0, 255);
    expect_ends_bytes(outcome, 3, console_line(cp866("PE Неверный формат вывода"), message));
}

TEST(TextToInt32, Table) {
    struct Row {
        const char* text;
        bool success;
        std::int32_t value;
    };
    const Row rows[] = {
        {"  5", true, 5},  // leading blanks are skipped
        {"", false, 0},
        {"   ", false, 0},
        {"5 ", false, 0},
        {"+-5", false, 0},
        {"-$1", true, -1},
        {"-$80000000", true, -2147483647 - 1},  // negated modulo 2^32
        {"$0000000001", true, 1},  // leading zeros never shift a 1 out
        {"$100000000", false, 0},
        {"$fg", false, 0},
        {"0000000000002147483647", true, 2147483647},
        {"-2147483649", false, 0},
        {"4294967296", false, 0},
        {"268435456", true, 268435456},
        {"-0000", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        const arbiton::Int32Conversion got = arbiton::text_to_int32(Text255(row.text));
        EXPECT_EQ(got.success, row.success);
        if (row.success) {
            EXPECT_EQ(got.value, row.value);
        }
    }
}

TEST(TextToReal, Table) {
    struct Row {
        const char* text;
        bool success;
        long double value;
    };
    const Row rows[] = {
        {"  1.5", true, 1.5L},
        {"", false, 0},
        {"1e 5", false, 0},  // no blanks inside the exponent
        {"-0", true, -0.0L},
        {"-0.000e7", true, -0.0L},
        {"+.", true, 0.0L},
        {"0.1", true, 0.1L},  // one division of exact numbers: rounded once
        {"123.456", true, 123.456L},
        {"1e27", true, 1e27L},  // 10^27 is exact in 64 bits
        {"1e4096", true, 1e4096L},  // the largest constant as it stands
        {"1e-4998", true, 0.0L},
        {"0e4998", true, 0.0L},
        {"1e-4999", false, 0},
        {"0e4999", false, 0},  // out of range even where the value could not overflow
        {"0e-4999", false, 0},
        {"-2e4932", false, 0},
        {"1e$FFFFFFFF", true, 0.1L},  // the exponent $FFFFFFFF is -1
        {"1e-$FFFFFFFF", true, 10.0L},
        {"1e-$80000000", false, 0},
        {"0.5e", false, 0},
        {"1e5.", false, 0},
        {"1e5x", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        const arbiton::RealConversion got = arbiton::text_to_real(Text255(row.text));
        EXPECT_EQ(got.success, row.success);
        if (!row.success) continue;
        EXPECT_EQ(got.value, row.value);
        EXPECT_EQ(std::signbit(got.value), std::signbit(row.value));
    }
}

TEST(TextToReal, ExtremesStayInRange) {
    const arbiton::RealConversion largest = arbiton::text_to_real(Text255("1e4932"));
    ASSERT_TRUE(largest.success);
    EXPECT_TRUE(std::isfinite(largest.value));
    EXPECT_GT(largest.value, 9.99e4931L);
    EXPECT_LT(largest.value, 1.001e4932L);

    // Underflow is no failure: a tiny or a zero value.
    const arbiton::RealConversion tiny = arbiton::text_to_real(Text255("1e-4940"));
    ASSERT_TRUE(tiny.success);
    EXPECT_GT(tiny.value, 0.0L);
    EXPECT_LT(tiny.value, 1e-4930L);
    // 246 fraction digits on top of the smallest exponent: k below -5000.
    const arbiton::RealConversion zero = arbiton::text_to_real(Text255("-0." + std::string(245, '0') + "1e-4998"));
    ASSERT_TRUE(zero.success);
    EXPECT_EQ(zero.value, 0.0L);
    EXPECT_TRUE(std::signbit(zero.value));
}

// Exact model of the stepwise rounding for the low-order bits: integers held
// exactly in 128 bits and rounded to a 64-bit significand, nearest even.
namespace exact {

using u128 = unsigned __int128;

int bit_length(u128 x) {
    int n = 0;
    for (; x != 0; x >>= 1) ++n;
    return n;
}

// sig * 2^exp rounded to 64 significant bits; below_sig: a nonzero part below sig's lowest bit.
long double round_to_extended(u128 sig, int exp, bool below_sig) {
    const int drop = bit_length(sig) - 64;
    if (drop <= 0) {
        EXPECT_FALSE(below_sig) << "the model needs more bits";
        return std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(sig)), exp);
    }
    u128 kept = sig >> drop;
    const u128 rest = sig & ((u128{1} << drop) - 1);
    const u128 half = u128{1} << (drop - 1);
    if (rest > half || (rest == half && (below_sig || (kept & 1) != 0))) ++kept;
    // ldexp is exact here; a carry into bit 65 makes kept even, so the cast below loses nothing.
    if (bit_length(kept) > 64) return std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(kept >> 1)), exp + drop + 1);
    return std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(kept)), exp + drop);
}

// An integer rounded to 64 significant bits (stays an integer).
u128 round_integer(u128 x) {
    const int drop = bit_length(x) - 64;
    if (drop <= 0) return x;
    u128 kept = x >> drop;
    const u128 rest = x & ((u128{1} << drop) - 1);
    const u128 half = u128{1} << (drop - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    return kept << drop;
}

// value := value * 10 + digit, rounded after the product and after the sum.
u128 accumulate(const std::string& digits) {
    u128 value = 0;
    for (char d : digits) value = round_integer(round_integer(value * 10) + static_cast<unsigned>(d - '0'));
    return value;
}

u128 power_of_5(int k) {
    u128 p = 1;
    while (k-- > 0) p *= 5;
    return p;
}

// value * 10^k or value / 10^k, one rounding; k <= 27, so 10^k = 5^k * 2^k is exact in 64 bits.
long double scale(u128 value, int k) {
    int exp = 0;
    // Normalised to exactly 64 bits; only zero bits go, as value has at most 64 significant bits.
    for (; bit_length(value) > 64; ++exp) value >>= 1;
    for (; bit_length(value) < 64; --exp) value <<= 1;
    if (k >= 0) return round_to_extended(value * power_of_5(k), exp + k, false);
    const u128 numerator = value << 64;
    return round_to_extended(numerator / power_of_5(-k), exp - 64 + k, numerator % power_of_5(-k) != 0);
}

}  // namespace exact

TEST(TextToReal, LongMantissasRoundAfterEveryStep) {
    struct Row {
        const char* text;
        const char* digits;  // all mantissa digits
        int k;               // exponent minus the number of fraction digits
    };
    // Each of these differs in its last bit from the correctly rounded value.
    const Row rows[] = {
        {"709245884711310215068.675077", "709245884711310215068675077", -6},
        {"612411849977296656719712237.1", "6124118499772966567197122371", -1},
        {"91892888.981773451974549118210", "91892888981773451974549118210", -21},
        {"75854291926294263971616079e17", "75854291926294263971616079", 17},
        {"97300319601681179688213181e4", "97300319601681179688213181", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const long double expected = exact::scale(exact::accumulate(row.digits), row.k);
        EXPECT_NE(expected, std::strtold(row.text, nullptr)) << "the row no longer tells the two roundings apart";
        const arbiton::RealConversion got = arbiton::text_to_real(Text255(row.text));
        ASSERT_TRUE(got.success);
        EXPECT_EQ(got.value, expected);
    }
}

}  // namespace
}  // namespace arbiton_tests
