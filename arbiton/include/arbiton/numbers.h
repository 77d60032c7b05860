// Number readers: the next blank-delimited token converted to a number;
// anything else ends the run through stream_error.
#pragma once

#include <cstdint>
#include <string_view>

#include "arbiton/stream.h"
#include "arbiton/text.h"

namespace arbiton {

std::int16_t read_int16(CheckStream& stream);
std::int32_t read_int32(CheckStream& stream);
// The 32-bit syntax widened: decimal in -2^63..2^63-1, or "$" and up to 16
// hexadecimal digits as a 64-bit two's-complement pattern.
std::int64_t read_int64(CheckStream& stream);
// Extended precision (x87 80-bit); callers storing a double round to nearest.
// token, when given, receives the text the number was read from, so that a
// caller can name it in its own message about the value.
long double read_real(CheckStream& stream, Text255* token = nullptr);

// Named readers with a range: the value called name (UTF-8) must lie in
// min..max. Their messages name the value and its place, the ordinal of its
// token in the stream (" n = 0 вне отрезка [1, 100] (токен 3)"). A value
// outside the range is a wrong answer in the contestant's output; a missing
// value names what was expected (" Неожиданный конец файла: ожидалось n
// (токен 3)"), and in a jury's file that was never there, the missing file
// (" Отсутствует файл <name>"). As everywhere, every problem in the test
// input or the jury's answer is a failure of the check with the file named.
std::int32_t read_int32(CheckStream& stream, std::int32_t min, std::int32_t max, std::string_view name);
std::int64_t read_int64(CheckStream& stream, std::int64_t min, std::int64_t max, std::string_view name);
long double read_real(CheckStream& stream, long double min, long double max, std::string_view name);

// The judging systems' tolerance rule: |expected - got| <= abs_tol or
// <= rel_tol * |expected|. An infinity is close only to itself, a NaN to nothing.
bool reals_close(long double expected, long double got, long double abs_tol, long double rel_tol);
// The comment for a got that is not close: "[name = ]<got> вместо <expected>:
// разница <d>, допустимо <allowed>", the two values in their shortest exact
// form, the difference and the larger of the two tolerances to six digits.
Text255 reals_mismatch_comment(long double expected, long double got, long double abs_tol, long double rel_tol,
                               std::string_view name = {});

struct Int32Conversion {
    bool success = false;
    std::int32_t value = 0;
};
struct Int64Conversion {
    bool success = false;
    std::int64_t value = 0;
};
struct RealConversion {
    bool success = false;
    long double value = 0;
};

// The whole text must be a number of the kind, else success is false.
Int32Conversion text_to_int32(const Text255& text);
Int64Conversion text_to_int64(const Text255& text);
RealConversion text_to_real(const Text255& text);

}  // namespace arbiton
