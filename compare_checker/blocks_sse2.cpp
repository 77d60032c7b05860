// The comparison's kernels in SSE2, x86-64's baseline.
#include <algorithm>
#include <bit>

#include <emmintrin.h>

#include "blocks_bytewise.h"
#include "blocks_kernels.h"

namespace compare::detail {
namespace {

std::uint64_t blank_mask(const unsigned char* p) {
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i line_feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, line_feed), _mm_cmpeq_epi8(v, carriage_return)));
        // Each 16 bytes yield 16 bits, placed so that bit i of the result stands for byte i of the
        // block; widening first keeps the shifts of up to 48 within the type.
        mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(blank))} << (16 * i);
    }
    return mask;
}

std::size_t same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks, std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const unsigned char* x = a + k * block_size;
        const unsigned char* y = b + k * block_size;
        // Starts as all ones, the neutral value for the ANDs below: a byte stays 0xFF only if it
        // matches in all four quarters of the block.
        __m128i equal = _mm_set1_epi8(-1);
        for (unsigned i = 0; i < 4; ++i) {
            equal = _mm_and_si128(equal, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + 16 * i)),
                                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + 16 * i))));
        }
        // Leaves before counting, so blanks covers exactly the k blocks returned, as the caller
        // subtracts it from their bytes.
        if (_mm_movemask_epi8(equal) != 0xFFFF) return k;
        blanks += std::popcount(blank_mask(x));
    }
    return blocks;
}

std::size_t first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 16) {
        const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        // The complement also sets the upper 16 bits, which stand for no byte; unmasked, they
        // would make equal vectors look different.
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(equal)) & 0xFFFF;
        // Bytes loaded past n may differ too: with n = 20, a difference at 16 + 7 = 23 is cut to
        // 20, the result for no difference.
        if (differ != 0) return std::min(n, i + static_cast<unsigned>(std::countr_zero(differ)));
    }
    return n;
}

}  // namespace

const KernelSet sse2_kernels{same_blocks, pack_bytewise<blank_mask>, first_difference};

}  // namespace compare::detail
