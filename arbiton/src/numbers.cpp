#include "arbiton/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arbiton/check.h"

static_assert(LDBL_MANT_DIG == 64,
              "real conversion needs long double in the x87 80-bit extended format: build with GCC or "
              "clang (MinGW-w64 GCC on Windows); MSVC and clang-cl make long double a 64-bit double");

namespace arbiton {
namespace detail {

// Reads an integer from text[pos..end): an optional sign, then decimal digits
// or "$" and hexadecimal digits. Moves pos past what it accepted.
bool parse_int32(const Text255& text, std::size_t& pos, std::int32_t& result) {
    const std::size_t end = text.size();
    bool minus = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        minus = text[pos] == '-';
        ++pos;
        if (pos == end) return false;
    }
    if (pos < end && text[pos] == '$') {
        ++pos;
        std::uint32_t pattern = 0;
        std::size_t digits = 0;
        while (pos < end) {
            const unsigned char c = text[pos];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else break;
            if (pattern >> 28 != 0) return false;  // a 1 bit would be shifted out
            pattern = (pattern << 4) | digit;
            ++digits;
            ++pos;
        }
        if (digits == 0) return false;
        if (minus) pattern = 0U - pattern;  // negation modulo 2^32
        result = static_cast<std::int32_t>(pattern);
        return true;
    }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
        if (value >= 268435456U) return false;  // keeps value * 10 + digit inside 32 bits
        value = value * 10 + (text[pos] - '0');
        ++digits;
        ++pos;
    }
    if (digits == 0) return false;
    if (value == 0) {
        result = 0;
        return true;
    }
    const std::int64_t signed_value = minus ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) return false;
    result = static_cast<std::int32_t>(signed_value);
    return true;
}

std::size_t skip_leading_blanks(const Text255& text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
}

// The extended constants 10^(8 * 2^i), i = 0..9.
constexpr long double big_powers[10] = {1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
constexpr long double small_powers[8] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};

}  // namespace detail

Int32Conversion text_to_int32(const Text255& text) {
    std::size_t pos = detail::skip_leading_blanks(text);
    if (pos == text.size()) return {};
    std::int32_t value = 0;
    if (!detail::parse_int32(text, pos, value) || pos != text.size()) return {};
    return {true, value};
}

RealConversion text_to_real(const Text255& text) {
    const std::size_t end = text.size();
    std::size_t pos = detail::skip_leading_blanks(text);
    if (pos == end) return {};
    bool minus = false;
    if (text[pos] == '+' || text[pos] == '-') {
        minus = text[pos] == '-';
        ++pos;
    }
    // The mantissa: all digits, integer part and fraction together, as one
    // integer, each digit taken as value = value * 10 + digit in extended
    // precision. While the integer stays below 2^64 every such step is exact
    // (the extended format holds every integer below 2^64), so it is
    // accumulated in an integer and converted once; from the first digit
    // that could take it further, the steps run in extended precision as
    // before, from the same exact value.
    std::uint64_t whole = 0;
    bool whole_exact = true;
    long double value = 0;
    // Below this bound whole * 10 + 9 still fits in 64 bits.
    constexpr std::uint64_t exact_bound = UINT64_MAX / 10;
    const auto take_digit = [&](unsigned digit) {
        if (whole_exact) {
            if (whole < exact_bound) {
                whole = whole * 10 + digit;
                return;
            }
            whole_exact = false;
            value = static_cast<long double>(whole);
        }
        value = value * 10 + digit;
    };
    bool mantissa_seen = false;
    std::int32_t fraction_digits = 0;
    while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
        take_digit(text[pos] - '0');
        mantissa_seen = true;
        ++pos;
    }
    if (pos < end && text[pos] == '.') {
        mantissa_seen = true;
        ++pos;
        while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
            take_digit(text[pos] - '0');
            ++fraction_digits;
            ++pos;
        }
    }
    if (whole_exact) value = static_cast<long double>(whole);
    if (!mantissa_seen) return {};
    std::int32_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        if (!detail::parse_int32(text, pos, exponent)) return {};
        if (exponent < -4998 || exponent > 4998) return {};
    }
    if (pos != end) return {};

    std::int32_t k = exponent - fraction_digits;
    if (k != 0) {
        if (k > 4096) {
            value = value * detail::big_powers[9];
            k -= 4096;
        } else if (k < -4096) {
            value = value / detail::big_powers[9];
            k += 4096;
        }
        const std::int32_t magnitude = k < 0 ? -k : k;
        long double power = detail::small_powers[magnitude % 8];
        std::int32_t bits = magnitude / 8;
        for (int i = 0; bits != 0; ++i, bits >>= 1)
            if (bits & 1) power = power * detail::big_powers[i];
        value = k > 0 ? value * power : value / power;
    }
    // Any step that overflowed leaves an infinity behind (values only grow by multiplication).
    if (std::isinf(value)) return {};
    if (minus) value = -value;
    return {true, value};
}

std::int32_t read_int32(CheckStream& stream) {
    const Text255 token = stream.read_token(blank_chars, blank_chars);
    const Int32Conversion number = text_to_int32(token);
    if (!number.success)
        stream_error(stream, presentation_error,
                     " Вместо \""_cp866 + token + "\" ожидалось дл. целое"_cp866);
    return number.value;
}

std::int16_t read_int16(CheckStream& stream) {
    const std::int32_t value = read_int32(stream);
    if (value < -32768 || value > 32767)
        stream_error(stream, presentation_error, " Слишком большое число (ожидалось целое)"_cp866);
    return static_cast<std::int16_t>(value);
}

long double read_real(CheckStream& stream, Text255* token_read) {
    const Text255 token = stream.read_token(blank_chars, blank_chars);
    if (token_read != nullptr) {
        // The token's own bytes only: the rest of its storage is left unfilled.
        token_read->length = token.length;
        std::memcpy(token_read->bytes.data(), token.bytes.data(), token.length);
    }
    const RealConversion number = text_to_real(token);
    if (!number.success)
        stream_error(stream, presentation_error,
                     " Вместо \""_cp866 + token + "\" ожидалось вещественное"_cp866);
    return number.value;
}

}  // namespace arbiton
