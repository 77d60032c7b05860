// The comparison's kernels in plain C++.
#include <algorithm>
#include <bit>
#include <cstring>

#include "blocks_bytewise.h"
#include "blocks_kernels.h"

namespace compare::detail {
namespace {

bool is_blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the first differing bit of x and y (not equal) lies, as a byte index.
unsigned differing_byte(std::uint64_t x, std::uint64_t y) {
    // The byte at the lowest address is the least significant on a little-endian machine and the
    // most significant on a big-endian one, so the zeros are counted from that end. Bytes first
    // differing at index 2 give a bit from 16 to 23, and 2 after the division.
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
    return static_cast<unsigned>(bit) / 8;
}

std::uint64_t blank_mask(const unsigned char* p) {
    std::uint64_t mask = 0;
    // Widened before the shift, since i runs to 63.
    for (unsigned i = 0; i < block_size; ++i) mask |= std::uint64_t{is_blank(p[i])} << i;
    return mask;
}

std::size_t same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks, std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        if (std::memcmp(a + k * block_size, b + k * block_size, block_size) != 0) return k;
        blanks += std::popcount(blank_mask(a + k * block_size));
    }
    return blocks;
}

std::size_t first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        // The last load may reach 7 bytes past n, where leftovers can differ: with n = 10, a
        // difference at 8 + 5 = 13 is cut to 10, meaning none.
        if (x != y) return std::min(n, i + differing_byte(x, y));
    }
    return n;
}

}  // namespace

const KernelSet plain_kernels{same_blocks, pack_bytewise<blank_mask>, first_difference};

}  // namespace compare::detail
