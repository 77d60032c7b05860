// Number readers: the next blank-delimited token converted to a number;
// anything else ends the run through stream_error.
#pragma once

#include <cstdint>

#include "arbiton/stream.h"
#include "arbiton/text.h"

namespace arbiton {

std::int16_t read_int16(CheckStream& stream);
std::int32_t read_int32(CheckStream& stream);
// Extended precision (x87 80-bit); callers storing a double round to nearest.
// token, when given, receives the text the number was read from, so that a
// caller can name it in its own message about the value.
long double read_real(CheckStream& stream, Text255* token = nullptr);

struct Int32Conversion {
    bool success = false;
    std::int32_t value = 0;
};
struct RealConversion {
    bool success = false;
    long double value = 0;
};

// The whole text must be a number of the kind, else success is false.
Int32Conversion text_to_int32(const Text255& text);
RealConversion text_to_real(const Text255& text);

}  // namespace arbiton
