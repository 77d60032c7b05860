// text_to_real against the routine it replaced, kept here verbatim as the
// reference: the same success and the same extended value, bit for bit, on
// generated tokens, random and adversarial. TEXT_TO_REAL_TOKENS sets how many
// (default 300,000; text_to_real_differential_long.sh runs many millions).
#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "arbiton/numbers.h"
#include "arbiton/text.h"

namespace arbiton_tests {
namespace {

using arbiton::Text255;

// The conversion as it stood, the mantissa taken digit by digit in extended
// precision; only the exponent is read through the library.
namespace reference {

// Entry i is 10^(8 * 2^i), picked by bit i of the power divided by 8. From 1e32 on the entries are
// themselves rounded to 64 bits, so the order in which they are multiplied shows in the last bits
// of the result.
constexpr long double big_powers[10] = {1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
constexpr long double small_powers[8] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};

// Gathers all mantissa digits into one number as if there were no point, then scales once by a
// power of ten: "12.5e3" gives 125 with one fraction digit, so k = 3 - 1 = 2 and the result is
// 12500. A refused text returns the empty conversion. The sequence of rounded operations is what
// the test compares, so regrouping the arithmetic changes the reference.
arbiton::RealConversion text_to_real(const Text255& text) {
    const std::size_t end = text.size();
    std::size_t pos = 0;
    while (pos < end && text[pos] == ' ') ++pos;
    if (pos == end) return {};
    bool minus = false;
    if (text[pos] == '+' || text[pos] == '-') {
        minus = text[pos] == '-';
        ++pos;
    }
    long double value = 0;
    bool mantissa_seen = false;
    std::int32_t fraction_digits = 0;
    while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
        // Exact while the number stays below 2^64; after that each step may round, and long
        // mantissas collect those roundings.
        value = value * 10 + (text[pos] - '0');
        mantissa_seen = true;
        ++pos;
    }
    if (pos < end && text[pos] == '.') {
        // A point alone counts as a mantissa, so "." reads as 0 while "+" and "e5" are refused.
        mantissa_seen = true;
        ++pos;
        while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++fraction_digits;
            ++pos;
        }
    }
    if (!mantissa_seen) return {};
    std::int32_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        // The exponent, the rest of the text, as the library reads an integer
        // (that reading is not what changed), with no blank in front.
        Text255 rest;
        for (std::size_t i = pos; i < end; ++i) rest.push_back(static_cast<char>(text[i]));
        const arbiton::Int32Conversion e = arbiton::text_to_int32(rest);
        // The blank test refuses "1e 5" whatever the integer reading says of it; an empty rest, as
        // in "1e", is left to that reading.
        if (!e.success || (!rest.empty() && rest[0] == ' ')) return {};
        exponent = e.value;
        // With at most 254 fraction digits in a text, this bound keeps k from -5252 to 4998, so
        // one step of 4096 below is enough.
        if (exponent < -4998 || exponent > 4998) return {};
        pos = end;
    }
    // Anything left over refuses the text, even a blank at the end.
    if (pos != end) return {};

    std::int32_t k = exponent - fraction_digits;
    if (k != 0) {
        // A power such as 1e5000 does not fit an extended value, so 1e4096 is applied to the value
        // first. For k = -5000 that leaves -904.
        if (k > 4096) {
            value = value * big_powers[9];
            k -= 4096;
        } else if (k < -4096) {
            value = value / big_powers[9];
            k += 4096;
        }
        const std::int32_t magnitude = k < 0 ? -k : k;
        long double power = small_powers[magnitude % 8];
        std::int32_t bits = magnitude / 8;
        // 904 is 8 * 113, and 113 has bits 0, 4, 5 and 6 set: 1e8 * 1e128 * 1e256 * 1e512. The
        // magnitude is at most 4096 here, so i stops at 9, the last entry.
        for (int i = 0; bits != 0; ++i, bits >>= 1)
            if (bits & 1) power = power * big_powers[i];
        // Negative powers divide because 100 is exact in binary and 0.01 is not: 1.25 is 125 /
        // 100, rounded once.
        value = k > 0 ? value * power : value / power;
    }
    // Overflow is refused, but a value too small for the format is accepted as zero or a denormal.
    if (std::isinf(value)) return {};
    // Negating last turns "-0" into negative zero, which same_bits tells from zero.
    if (minus) value = -value;
    return {true, value};
}

}  // namespace reference

// Random tokens of every shape the syntax has and some it has not.
class TokenMaker {
public:
    explicit TokenMaker(std::uint64_t seed) : random_(seed) {}

    // Five of the twelve draws go to plain shaped tokens, the other seven to one special kind
    // each.
    std::string next() {
        switch (below(12)) {
            case 0: return printed_double();
            case 1: return printed_extended();
            case 2: return near_two_to_the_64();
            case 3: return halfway_of_doubles();
            case 4: return long_mantissa();
            case 5: return exponent_at_limits();
            case 6: return with_junk(shaped());
            default: return shaped();
        }
    }

private:
    std::mt19937_64 random_;

    // n must not be 0; callers add 1 where a size may be empty.
    std::uint64_t below(std::uint64_t n) { return random_() % n; }
    std::string digits(std::size_t count) {
        std::string s;
        for (std::size_t i = 0; i < count; ++i) s += static_cast<char>('0' + below(10));
        return s;
    }
    std::string sign() {
        switch (below(4)) {
            case 0: return "-";
            case 1: return "+";
            default: return "";
        }
    }
    // Random bits spread the values over all binary exponents, denormals included; infinities and
    // NaNs are drawn again.
    double any_double() {
        double d;
        do {
            const std::uint64_t bits = random_();
            std::memcpy(&d, &bits, sizeof d);
        } while (!std::isfinite(d));
        return d;
    }
    std::string exponent_part() {
        std::string e = below(2) == 0 ? "e" : "E";
        switch (below(6)) {
            case 0: return e + sign() + std::to_string(below(5000));
            // 4990 to 5001, on both sides of the accepted limit 4998.
            case 1: return e + sign() + std::to_string(4990 + below(12));
            case 2: {
                char hex[16];
                std::snprintf(hex, sizeof hex, "$%" PRIX64, below(2) == 0 ? below(0x2000) : (random_() & 0xFFFFFFFFu));
                return e + sign() + hex;
            }
            // Up to 11 digits, so it may pass the 32-bit range, or be none and leave a bare "e".
            case 3: return e + sign() + digits(below(12));
            default: return e + sign() + std::to_string(below(40));
        }
    }

    // Sign, integer digits (leading zeros sometimes), a point, fraction
    // digits, an exponent: each part there or not.
    std::string shaped() {
        // Every part may come out empty, so the token can be "", a lone sign or an exponent
        // without a mantissa.
        std::string s(below(8) == 0 ? below(3) : 0, ' ');
        s += sign();
        if (below(4) == 0) s += std::string(below(30), '0');
        s += digits(below(4) == 0 ? below(40) : below(20));
        if (below(3) != 0) s += '.' + digits(below(4) == 0 ? below(60) : below(20));
        if (below(3) == 0) s += exponent_part();
        return s;
    }
    // How a contestant prints: %.17g and friends of any double.
    std::string printed_double() {
        // Large values under %.20f run past 255 characters and are cut by Text255; %a writes a
        // hexadecimal form, which the reference refuses at its x.
        static const char* const formats[] = {"%.17g", "%.16g", "%.15g", "%.17e", "%.20f", "%.3f", "%.25e", "%a"};
        char text[512];
        std::snprintf(text, sizeof text, formats[below(8)], any_double());
        return text;
    }
    std::string printed_extended() {
        // The factor lies between 1 and 1 + 2^-6 and fills the mantissa bits below a double's 53.
        long double x = static_cast<long double>(any_double()) * (1 + static_cast<long double>(random_()) * 0x1p-70L);
        // Moves a quarter of the values up by 2^2000, many of them beyond the range of double.
        if (below(4) == 0) x = x * 0x1p+1000L * 0x1p+1000L;
        char text[512];
        std::snprintf(text, sizeof text, below(2) == 0 ? "%.21Lg" : "%.30Le", x);
        return text;
    }
    // Mantissas of 18 to 21 digits around 2^64 = 18446744073709551616 and
    // around 2^64 / 10: where exact integer steps end.
    std::string near_two_to_the_64() {
        static const char* const stems[] = {"18446744073709551615", "18446744073709551616", "1844674407370955161",
                                            "1844674407370955160", "1844674407370955162", "9999999999999999999",
                                            "10000000000000000000", "18446744073709551609"};
        std::string s = stems[below(8)];
        if (below(2) == 0) s += digits(below(4));
        else if (below(2) == 0) s.back() = static_cast<char>('0' + below(10));
        // The point may land before the first digit or after the last.
        if (below(3) == 0) s.insert(below(s.size() + 1), ".");
        if (below(3) == 0) s = std::string(below(5), '0') + s;
        if (below(3) == 0) s += exponent_part();
        return sign() + s;
    }
    // The exact midpoint of two neighbouring doubles, and texts just off it.
    std::string halfway_of_doubles() {
        const double d = std::fabs(any_double());
        // The midpoint needs one bit more than a double has, so it is exact in extended precision.
        // Above the largest double the neighbour is infinity, and the next line falls back.
        const long double mid = (static_cast<long double>(d) + std::nextafter(d, INFINITY)) / 2;
        if (!std::isfinite(mid)) return printed_double();
        char text[512];
        std::snprintf(text, sizeof text, "%.*Le", static_cast<int>(18 + below(30)), mid);
        std::string s = text;
        if (below(2) == 0) {
            const std::size_t e = s.find('e');
            // One of the last three fraction digits; the precision is at least 18, so the point is
            // out of reach.
            std::size_t i = e - 1 - below(3);
            if (s[i] >= '0' && s[i] <= '9') s[i] = static_cast<char>('0' + below(10));
        }
        return s;
    }
    // Up to 255 characters of mantissa, integer or fraction.
    std::string long_mantissa() {
        const std::size_t n = 20 + below(236);
        std::string s = digits(n);
        if (below(3) == 0) s.insert(below(n + 1), ".");
        // If a point was inserted above, the token now has two and is refused.
        if (below(4) == 0) s = "0." + std::string(below(200), '0') + s;
        if (below(3) == 0) s += exponent_part();
        if (s.size() > 255) s.resize(255);
        return s;
    }
    // k = exponent - fraction digits at and around +-4096, +-4998 and beyond.
    std::string exponent_at_limits() {
        static const int exponents[] = {4096, 4097, 4095, -4096, -4097, -4095, 4932, 4933, -4940, -4951, 4998, -4998};
        const int fraction = static_cast<int>(below(4) == 0 ? below(250) : below(6));
        std::string s = digits(1 + below(3)) + (fraction > 0 ? "." + digits(static_cast<std::size_t>(fraction)) : "");
        // Adding the fraction length cancels it in k: with 200 fraction digits, 4096 becomes e4296
        // and k is 4096 again, give or take 2.
        const int e = exponents[below(12)] + static_cast<int>(below(5)) - 2 + (below(3) == 0 ? fraction : 0);
        s += "e" + std::to_string(e);
        if (s.size() > 255) s.resize(255);
        return sign() + s;
    }
    // A token with one byte changed, added or removed.
    std::string with_junk(std::string s) {
        static const char junk[] = "+-.eE$xX ,9\t0aF\x1a\x80";
        // The - 1 leaves out the closing NUL of the literal.
        const char c = junk[below(sizeof junk - 1)];
        // May be one past the end: insert then appends, while the other two cases leave the token
        // as it was.
        const std::size_t at = below(s.size() + 1);
        switch (below(3)) {
            case 0: s.insert(at, 1, c); break;
            case 1: if (at < s.size()) s[at] = c; break;
            default: if (at < s.size()) s.erase(at, 1); break;
        }
        return s;
    }
};

std::uint64_t tokens_to_run() {
    const char* text = std::getenv("TEXT_TO_REAL_TOKENS");
    // Text that is no number gives 0 tokens, and the accepted count then fails its lower bound.
    return text == nullptr ? 300000 : std::strtoull(text, nullptr, 10);
}

// The 80 bits of an extended value (the padding bytes left out).
bool same_bits(long double a, long double b) {
    static_assert(LDBL_MANT_DIG == 64);
    // Comparing bytes, unlike ==, tells 0 from -0. The assertion ties this to the x87 format,
    // whose value fills the first 10 bytes.
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(TextToRealDifferential, SameValueAsTheDigitByDigitRoutine) {
    const std::uint64_t tokens = tokens_to_run();
    const char* seed_text = std::getenv("TEXT_TO_REAL_SEED");
    // A fixed default repeats the same run; another seed explores other tokens.
    const std::uint64_t seed = seed_text == nullptr ? 1 : std::strtoull(seed_text, nullptr, 10);
    TokenMaker maker(seed);
    std::uint64_t accepted = 0, differences = 0;
    for (std::uint64_t n = 0; n < tokens; ++n) {
        const Text255 token(maker.next());
        const arbiton::RealConversion want = reference::text_to_real(token);
        const arbiton::RealConversion got = arbiton::text_to_real(token);
        if (want.success) ++accepted;
        // When both refuse, the values are not compared.
        if (want.success == got.success && (!want.success || same_bits(want.value, got.value))) continue;
        // Every difference is counted, but just the first ten are reported.
        if (++differences <= 10) {
            // Printed as double, values differing in the lowest bits can look alike, so the token
            // is the thing to replay.
            ADD_FAILURE() << "\"" << token.str() << "\": reference " << want.success << " " << static_cast<double>(want.value)
                          << ", text_to_real " << got.success << " " << static_cast<double>(got.value);
        }
    }
    std::printf("tokens %" PRIu64 " (seed %" PRIu64 "), accepted %" PRIu64 ", differences %" PRIu64 "\n", tokens, seed,
                accepted, differences);
    EXPECT_EQ(differences, 0u);
    // Both kinds keep coming.
    EXPECT_GT(accepted, tokens / 4);
    // With 300,000 tokens, accepted must lie above 75,000 and below 285,000, so a generator that
    // drifts to one kind fails the test.
    EXPECT_LT(accepted, tokens - tokens / 20);
}

}  // namespace
}  // namespace arbiton_tests
