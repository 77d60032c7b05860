// The fuzz input read byte by byte; past its end every byte reads as 0, so a
// short input decodes like one padded with zeros.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

}  // namespace fuzz
