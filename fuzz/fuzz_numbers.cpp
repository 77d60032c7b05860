// The two conversions behind the number readers, against a plain model of the
// token syntax: acceptance must agree exactly, integers must have the model's
// value, and reals must be close to the correctly rounded value (the library
// rounds stepwise, so only the low bits may differ) and never infinite or NaN.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "arbiton/numbers.h"
#include "arbiton/text.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "fuzz_numbers: %s on the text \"", what);
    for (unsigned char c : text) {
        if (c >= 32 && c < 127) std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(unsigned char c) { return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool all_of(std::string_view s, bool (*pred)(unsigned char)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

std::string_view without_leading_zeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// The whole text as an integer: an optional sign, then decimal digits or "$"
// and hexadecimal digits; no blanks.
std::optional<std::int32_t> model_integer(std::string_view s) {
    bool minus = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        minus = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == '$') {
        std::string_view digits = s.substr(1);
        if (digits.empty() || !all_of(digits, is_hex_digit)) return std::nullopt;
        digits = without_leading_zeros(digits);
        if (digits.size() > 8) return std::nullopt;  // a 1 bit would leave the 32-bit pattern
        std::uint32_t pattern = static_cast<std::uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
        if (minus) pattern = 0U - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    if (s.empty() || !all_of(s, is_digit)) return std::nullopt;
    const std::string_view digits = without_leading_zeros(s);
    if (digits.size() > 10) return std::nullopt;
    const std::int64_t magnitude = std::strtoll(std::string(digits).c_str(), nullptr, 10);
    if (magnitude > (minus ? 2147483648LL : 2147483647LL)) return std::nullopt;
    return static_cast<std::int32_t>(minus ? -magnitude : magnitude);
}

// The same syntax in 64 bits: up to 16 hexadecimal digits, decimal in the 64-bit range.
std::optional<std::int64_t> model_integer64(std::string_view s) {
    bool minus = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        minus = s.front() == '-';
        s.remove_prefix(1);
    }
    const bool hex = !s.empty() && s.front() == '$';
    std::string_view digits = hex ? s.substr(1) : s;
    if (digits.empty() || !all_of(digits, hex ? is_hex_digit : is_digit)) return std::nullopt;
    digits = without_leading_zeros(digits);
    if (digits.size() > (hex ? 16U : 19U)) return std::nullopt;
    std::uint64_t magnitude = std::strtoull(std::string(digits).c_str(), nullptr, hex ? 16 : 10);
    if (hex) return static_cast<std::int64_t>(minus ? 0U - magnitude : magnitude);
    if (magnitude > (minus ? 9223372036854775808ULL : 9223372036854775807ULL)) return std::nullopt;
    return static_cast<std::int64_t>(minus ? 0U - magnitude : magnitude);
}

std::string_view skip_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// A real token taken apart by the syntax: sign, mantissa digits and exponent.
struct RealSyntax {
    bool minus = false;
    std::string integer_digits;
    std::string fraction_digits;
    std::int32_t exponent = 0;
};

std::optional<RealSyntax> model_real(std::string_view s) {
    s = skip_blanks(s);
    if (s.empty()) return std::nullopt;
    RealSyntax r;
    if (s.front() == '+' || s.front() == '-') {
        r.minus = s.front() == '-';
        s.remove_prefix(1);
    }
    bool mantissa = false;
    while (!s.empty() && is_digit(s.front())) {
        r.integer_digits.push_back(s.front());
        s.remove_prefix(1);
        mantissa = true;
    }
    if (!s.empty() && s.front() == '.') {
        mantissa = true;
        s.remove_prefix(1);
        while (!s.empty() && is_digit(s.front())) {
            r.fraction_digits.push_back(s.front());
            s.remove_prefix(1);
        }
    }
    if (!mantissa) return std::nullopt;
    if (!s.empty() && (s.front() == 'E' || s.front() == 'e')) {
        const std::optional<std::int32_t> exponent = model_integer(s.substr(1));
        if (!exponent || *exponent < -4998 || *exponent > 4998) return std::nullopt;
        r.exponent = *exponent;
        s = {};
    }
    if (!s.empty()) return std::nullopt;
    return r;
}

// The correctly rounded value of the syntax (an infinity when out of range).
long double reference_value(const RealSyntax& r) {
    const std::string text =
        "0" + r.integer_digits + "." + r.fraction_digits + "0e" + std::to_string(r.exponent);
    return std::strtold(text.c_str(), nullptr);
}

bool only_zero_digits(const RealSyntax& r) {
    return (r.integer_digits + r.fraction_digits).find_first_not_of('0') == std::string::npos;
}

// The stepwise rounding of the conversion stays far inside this relative error.
constexpr long double relative_tolerance = 1e-15L;
// Below this the extended format loses precision (subnormal results).
constexpr long double tiny = LDBL_MIN * 0x1p64L;

void check_real(std::string_view text, const arbiton::RealConversion& got) {
    const std::optional<RealSyntax> syntax = model_real(text);
    if (!syntax) {
        if (got.success) fail("text_to_real accepted a text that is not a real", text);
        return;
    }
    const long double reference = std::fabs(reference_value(*syntax));
    const long double capped = std::fmin(reference, LDBL_MAX);
    if (!got.success) {
        // The only failure of a well-formed real is an overflow of the range.
        if (capped < LDBL_MAX * (1 - relative_tolerance)) fail("text_to_real refused a real in range", text);
        return;
    }
    if (!std::isfinite(got.value)) fail("text_to_real gave an infinity or NaN", text);
    if (std::signbit(got.value) != syntax->minus) fail("text_to_real gave the wrong sign", text);
    const long double magnitude = std::fabs(got.value);
    if (only_zero_digits(*syntax)) {
        if (magnitude != 0) fail("text_to_real gave a nonzero value for a zero mantissa", text);
    } else if (capped >= tiny) {
        if (std::fabs(magnitude - capped) > capped * relative_tolerance) fail("text_to_real is off the value", text);
    } else if (magnitude > 2 * tiny) {
        fail("text_to_real gave a large value for a tiny one", text);
    }
}

void check_int(std::string_view text, const arbiton::Int32Conversion& got) {
    const std::string_view body = skip_blanks(text);
    const std::optional<std::int32_t> expected = body.empty() ? std::nullopt : model_integer(body);
    if (got.success != expected.has_value()) fail("text_to_int32 disagrees on acceptance", text);
    if (got.success && got.value != *expected) fail("text_to_int32 gave the wrong value", text);
}

void check_int64(std::string_view text, const arbiton::Int64Conversion& got) {
    const std::string_view body = skip_blanks(text);
    const std::optional<std::int64_t> expected = body.empty() ? std::nullopt : model_integer64(body);
    if (got.success != expected.has_value()) fail("text_to_int64 disagrees on acceptance", text);
    if (got.success && got.value != *expected) fail("text_to_int64 gave the wrong value", text);
}

// A token quoted into the room left of a comment: within the room and the
// 255 bytes, whole when it fits, else both its ends kept around "...".
void check_quote(std::string_view token, std::size_t room) {
    const arbiton::Text255 quoted = arbiton::quote_token(token, room);
    const std::size_t limit = std::min<std::size_t>(room, 255);
    if (quoted.size() > limit) fail("quote_token passed its room", token);
    const std::string_view q = quoted.view();
    if (token.size() + 2 <= limit) {
        if (q.size() != token.size() + 2 || q.substr(1, token.size()) != token) fail("quote_token changed a token that fits", token);
    } else if (limit >= 5) {
        const std::size_t kept = limit - 5;
        if (q.size() != limit || q.substr(1, (kept + 1) / 2) != token.substr(0, (kept + 1) / 2) ||
            q.substr(q.size() - 1 - kept / 2, kept / 2) != token.substr(token.size() - kept / 2))
            fail("quote_token lost an end of the token", token);
    }
}

// Blanks, an optional sign, decimal digits: a text both readers may take.
bool decimal_only(std::string_view text) {
    std::string_view s = skip_blanks(text);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return !s.empty() && all_of(s, is_digit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const arbiton::Text255 text(bytes);  // cut at 255 bytes
    const std::string_view t = text.view();

    const arbiton::Int32Conversion as_int = arbiton::text_to_int32(text);
    const arbiton::RealConversion as_real = arbiton::text_to_real(text);
    const arbiton::Int64Conversion as_int64 = arbiton::text_to_int64(text);
    check_int(t, as_int);
    check_int64(t, as_int64);
    check_real(t, as_real);
    // Whatever the bytes, a run-time UTF-8 text fits a Text255, and so does a quoted token.
    if (arbiton::text_from_utf8(bytes).size() > 255) fail("text_from_utf8 passed 255 bytes", t);
    check_quote(bytes, size == 0 ? 0 : data[0]);

    if (as_real.success && !std::isfinite(as_real.value)) fail("an infinite or NaN real", t);
    if (as_int.success && decimal_only(t) && (!as_int64.success || as_int64.value != as_int.value))
        fail("a decimal 32-bit integer has another 64-bit value", t);
    if (as_int.success && decimal_only(t)) {
        if (!as_real.success) fail("a decimal integer is not a real", t);
        if (as_real.value != static_cast<long double>(as_int.value)) fail("a decimal integer has another real value", t);
    }
    return 0;
}
