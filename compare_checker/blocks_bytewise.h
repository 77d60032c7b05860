// Steps of the plain and SSE2 kernels alike, where no byte shuffle is at hand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks_kernels.h"

namespace compare::detail {
namespace {

// Packs byte by byte without a branch; blank_mask gives the blanks of a block.
template <std::uint64_t (*blank_mask)(const unsigned char*)>
std::size_t pack_bytewise(const unsigned char* source, unsigned char* packed, std::uint64_t* masks) {
    std::size_t n = 0;
    for (std::size_t b = 0; b < batch_blocks; ++b) {
        masks[b] = ~blank_mask(source + b * block_size);
        for (unsigned i = 0; i < block_size; ++i) {
            packed[n] = source[b * block_size + i];
            n += (masks[b] >> i) & 1;
        }
    }
    return n;
}

}  // namespace
}  // namespace compare::detail
