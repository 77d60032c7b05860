#include "arbiton/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "arbiton/check.h"

static_assert(LDBL_MANT_DIG == 64,
              "real conversion needs long double in the x87 80-bit extended format: build with GCC or "
              "clang (MinGW-w64 GCC on Windows); MSVC and clang-cl make long double a 64-bit double");

namespace arbiton {
namespace detail {

// Reads an integer of the signed type Int from text[pos..end): an optional
// sign, then decimal digits or "$" and hexadecimal digits (a bit pattern of
// Int's width, negated modulo 2^width after a "-"). Moves pos past what it
// accepted. A decimal value is refused once it holds more than width - 4
// bits before another digit (so value * 10 + digit stays inside width bits),
// then outside Int's range.
template <class Int>
bool parse_integer(const Text255& text, std::size_t& pos, Int& result) {
    using Bits = std::make_unsigned_t<Int>;
    constexpr int width = std::numeric_limits<Bits>::digits;
    const std::size_t end = text.size();
    bool minus = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        minus = text[pos] == '-';
        ++pos;
        if (pos == end) return false;
    }
    if (pos < end && text[pos] == '$') {
        ++pos;
        Bits pattern = 0;
        std::size_t digits = 0;
        while (pos < end) {
            const unsigned char c = text[pos];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else break;
            if (pattern >> (width - 4) != 0) return false;  // a 1 bit would be shifted out
            pattern = static_cast<Bits>((pattern << 4) | digit);
            ++digits;
            ++pos;
        }
        if (digits == 0) return false;
        if (minus) pattern = static_cast<Bits>(Bits{0} - pattern);
        result = static_cast<Int>(pattern);
        return true;
    }
    Bits value = 0;
    std::size_t digits = 0;
    while (pos < end && text[pos] >= '0' && text[pos] <= '9') {
        if (value >= Bits{1} << (width - 4)) return false;
        value = static_cast<Bits>(value * 10 + static_cast<unsigned>(text[pos] - '0'));
        ++digits;
        ++pos;
    }
    if (digits == 0) return false;
    const Bits largest = static_cast<Bits>(std::numeric_limits<Int>::max());
    if (value > largest + (minus ? 1U : 0U)) return false;
    result = minus ? static_cast<Int>(static_cast<Bits>(Bits{0} - value)) : static_cast<Int>(value);
    return true;
}

bool parse_int32(const Text255& text, std::size_t& pos, std::int32_t& result) {
    return parse_integer(text, pos, result);
}

bool parse_int64(const Text255& text, std::size_t& pos, std::int64_t& result) {
    return parse_integer(text, pos, result);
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

Int64Conversion text_to_int64(const Text255& text) {
    std::size_t pos = detail::skip_leading_blanks(text);
    if (pos == text.size()) return {};
    std::int64_t value = 0;
    if (!detail::parse_int64(text, pos, value) || pos != text.size()) return {};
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

namespace arbiton {
namespace {

// " (токен k)": where the value of a named reader is, or was expected.
Text255 token_place(std::int64_t ordinal) { return " (токен "_cp866 + int_to_text(ordinal) + ")"_cp866; }

// How many bytes stream_error adds to a message on this stream.
std::size_t blame_suffix_size(const CheckStream& stream) {
    return stream.role == role_output ? 0 : (" ("_cp866 + stream.file_name + ")"_cp866).size();
}

// The next token for a named reader; where there is none, says which value
// was expected, or that the jury's file is missing altogether.
Text255 named_token(CheckStream& stream, const Text255& name) {
    if (stream.seek_eof()) {
        if (!stream.opened) detail::read_before_start_check();
        if (!stream.is_open() && stream.role != role_output)
            stream_error(stream, presentation_error, " Отсутствует файл "_cp866 + stream.file_name);
        stream_error(stream, presentation_error,
                     " Неожиданный конец файла: ожидалось "_cp866 + name + token_place(stream.tokens_read + 1));
    }
    return stream.read_token(blank_chars, blank_chars);
}

// " Вместо "<token>" ожидалось <kind> <name> (токен k)", the token shortened
// in its middle so that the name and the place stay in the comment.
[[noreturn]] void not_a_number(CheckStream& stream, const Text255& token, const Text255& kind, const Text255& name) {
    const Text255 before = " Вместо "_cp866;
    const Text255 after = " ожидалось "_cp866 + kind + " "_cp866 + name + token_place(stream.tokens_read);
    const std::size_t used = before.size() + after.size() + blame_suffix_size(stream);
    const std::size_t room = used < Text255::capacity ? Text255::capacity - used : 0;
    stream_error(stream, presentation_error, before + quote_token(token, room) + after);
}

// " <name> = <value> вне отрезка [<min>, <max>] (токен k)": a wrong answer
// of the contestant's, a failure of the check in the jury's files.
[[noreturn]] void out_of_range(CheckStream& stream, const Text255& name, const Text255& value, const Text255& min,
                               const Text255& max) {
    stream_error(stream, wrong_answer,
                 " "_cp866 + name + " = "_cp866 + value + " вне отрезка ["_cp866 + min + ", "_cp866 + max + "]"_cp866 +
                     token_place(stream.tokens_read));
}

}  // namespace

std::int64_t read_int64(CheckStream& stream) {
    const Text255 token = stream.read_token(blank_chars, blank_chars);
    const Int64Conversion number = text_to_int64(token);
    if (!number.success)
        stream_error(stream, presentation_error, " Вместо \""_cp866 + token + "\" ожидалось 64-битное целое"_cp866);
    return number.value;
}

namespace {

// The named range readers of integers, for text_to_int32 or text_to_int64.
template <class Int, class Convert>
Int read_named_integer(CheckStream& stream, Int min, Int max, std::string_view name, Convert convert,
                       const Text255& kind) {
    const Text255 name_text = text_from_utf8(name);
    const Text255 token = named_token(stream, name_text);
    const auto number = convert(token);
    if (!number.success) not_a_number(stream, token, kind, name_text);
    if (number.value < min || number.value > max)
        out_of_range(stream, name_text, int_to_text(number.value), int_to_text(min), int_to_text(max));
    return number.value;
}

}  // namespace

std::int32_t read_int32(CheckStream& stream, std::int32_t min, std::int32_t max, std::string_view name) {
    return read_named_integer(stream, min, max, name, text_to_int32, "целое"_cp866);
}

std::int64_t read_int64(CheckStream& stream, std::int64_t min, std::int64_t max, std::string_view name) {
    return read_named_integer(stream, min, max, name, text_to_int64, "64-битное целое"_cp866);
}

long double read_real(CheckStream& stream, long double min, long double max, std::string_view name) {
    const Text255 name_text = text_from_utf8(name);
    const Text255 token = named_token(stream, name_text);
    const RealConversion number = text_to_real(token);
    if (!number.success) not_a_number(stream, token, "вещественное"_cp866, name_text);
    // The value as written: the token is what the contestant printed.
    if (!(number.value >= min && number.value <= max))
        out_of_range(stream, name_text, quote_token(token, 64), real_to_text(min), real_to_text(max));
    return number.value;
}

bool reals_close(long double expected, long double got, long double abs_tol, long double rel_tol) {
    if (std::isnan(expected) || std::isnan(got)) return false;
    if (std::isinf(expected) || std::isinf(got)) return expected == got;
    const long double difference = std::fabs(expected - got);
    return difference <= abs_tol || difference <= rel_tol * std::fabs(expected);
}

namespace {

// A difference or a tolerance for a message: six significant digits.
Text255 approximate_text(long double value) {
    char chars[64];
    const std::to_chars_result written = std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general, 6);
    if (written.ec != std::errc()) return real_to_text(value);
    return Text255(std::string_view(chars, static_cast<std::size_t>(written.ptr - chars)));
}

}  // namespace

Text255 reals_mismatch_comment(long double expected, long double got, long double abs_tol, long double rel_tol,
                               std::string_view name) {
    const long double relative = rel_tol * std::fabs(expected);
    const long double allowed = relative > abs_tol ? relative : abs_tol;
    Text255 comment = name.empty() ? Text255() : text_from_utf8(name) + " = "_cp866;
    return comment + real_to_text(got) + " вместо "_cp866 + real_to_text(expected) + ": разница "_cp866 +
           approximate_text(std::fabs(expected - got)) + ", допустимо "_cp866 + approximate_text(allowed);
}

}  // namespace arbiton
