// The comparison's kernels in AVX2 with POPCNT and BMI1. Compiled for those
// sets, so nothing here but the table has external linkage and no header's
// inline function or template is used (see cpu/kernels.h).
#include <immintrin.h>

#include "blocks_kernels.h"

namespace compare::detail {
namespace {

// For each 8-bit mask, the byte shuffle that packs the bytes of its set bits.
struct PackOrders {
    unsigned char order[256][8];
};

// The orders of the masks of 8 bytes from first, the index of the first.
constexpr PackOrders pack_orders_from(unsigned first) {
    PackOrders orders{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned n = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if ((mask >> i) & 1) orders.order[mask][n++] = static_cast<unsigned char>(first + i);
        }
        while (n < 8) orders.order[mask][n++] = 0x80;  // a zero byte
    }
    return orders;
}
constexpr PackOrders pack_orders = pack_orders_from(0);
constexpr PackOrders pack_orders_high = pack_orders_from(8);

std::size_t least(std::size_t a, std::size_t b) { return a < b ? a : b; }

std::uint64_t blank_mask(const unsigned char* p) {
    // A byte is blank exactly when it equals the entry at its low four bits
    // (a byte from 128 on meets 0, and byte 0 meets a blank).
    const __m256i entries = _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0,
                                             ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const auto low_mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(entries, low), low)));
    const auto high_mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(entries, high), high)));
    return low_mask | (std::uint64_t{high_mask} << 32);
}

std::size_t same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks, std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const unsigned char* x = a + k * block_size;
        const unsigned char* y = b + k * block_size;
        const __m256i equal = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y))),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + 32)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + 32))));
        if (_mm256_movemask_epi8(equal) != -1) return k;
        blanks += _mm_popcnt_u64(blank_mask(x));
    }
    return blocks;
}

std::size_t pack_batch(const unsigned char* source, unsigned char* packed, std::uint64_t* masks) {
    std::size_t n = 0;
    for (std::size_t b = 0; b < batch_blocks; ++b) {
        const std::uint64_t mask = ~blank_mask(source + b * block_size);
        masks[b] = mask;
        for (unsigned part = 0; part < 4; ++part) {
            // 16 bytes in one shuffle: those of the low 8 bits packed into the
            // first half, those of the high 8 into the second, stored apart.
            const unsigned low = static_cast<unsigned>(mask >> (16 * part)) & 0xFF;
            const unsigned high = static_cast<unsigned>(mask >> (16 * part + 8)) & 0xFF;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + b * block_size + 16 * part));
            const __m128i order = _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_orders.order[low])),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_orders_high.order[high])));
            const __m128i packed_bytes = _mm_shuffle_epi8(bytes, order);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(packed + n), packed_bytes);
            n += _mm_popcnt_u32(low);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(packed + n), _mm_unpackhi_epi64(packed_bytes, packed_bytes));
            n += _mm_popcnt_u32(high);
        }
    }
    return n;
}

std::size_t first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 32) {
        const __m256i equal = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)));
        const auto differ = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(equal));
        if (differ != 0) return least(n, i + _tzcnt_u32(differ));
    }
    return n;
}

}  // namespace

const KernelSet avx2_kernels{same_blocks, pack_batch, first_difference};

}  // namespace compare::detail
