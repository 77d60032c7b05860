#include "blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace compare::detail {
namespace {

constexpr std::size_t block_size = 64;
// Bytes packed at a time on one side.
constexpr std::size_t batch_blocks = 4;
constexpr std::size_t batch_size = block_size * batch_blocks;
// Packed characters kept per side: the compared ones are dropped from the
// front when a new batch would not fit.
constexpr std::size_t packed_capacity = 4 * batch_size;
// Bytes past the packed ones that packing may write and comparing may read.
constexpr std::size_t packed_slack = 32;

bool is_blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The machine-dependent steps, each over whole 64-byte blocks.
struct KernelSet {
    // How many of the first `blocks` blocks of a and b are identical; adds
    // the blank bytes among those to blanks.
    std::size_t (*same_blocks)(const unsigned char* a, const unsigned char* b, std::size_t blocks,
                               std::int64_t& blanks);
    // Packs the non-blank bytes of the batch_size bytes at source into
    // packed (room for batch_size + 8 bytes: bytes after the packed ones
    // may be overwritten), sets the non-blank mask of each block (bit i:
    // byte i) and returns how many bytes were packed.
    std::size_t (*pack_batch)(const unsigned char* source, unsigned char* packed, std::uint64_t* masks);
    // The index of the first differing byte of a and b among the first n,
    // or n; may read packed_slack bytes past n.
    std::size_t (*first_difference)(const unsigned char* a, const unsigned char* b, std::size_t n);
};

// Where the first differing bit of x and y (not equal) lies, as a byte index.
unsigned differing_byte(std::uint64_t x, std::uint64_t y) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
    return static_cast<unsigned>(bit) / 8;
}

std::uint64_t plain_blank_mask(const unsigned char* p) {
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < block_size; ++i) mask |= std::uint64_t{is_blank(p[i])} << i;
    return mask;
}

std::size_t plain_same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks,
                              std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        if (std::memcmp(a + k * block_size, b + k * block_size, block_size) != 0) return k;
        blanks += std::popcount(plain_blank_mask(a + k * block_size));
    }
    return blocks;
}

// Packs byte by byte without a branch, where no byte shuffle is at hand;
// blank_mask gives the blanks of a block.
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

std::size_t plain_first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return std::min(n, i + differing_byte(x, y));
    }
    return n;
}

constexpr KernelSet plain_kernels{plain_same_blocks, pack_bytewise<plain_blank_mask>, plain_first_difference};

#if defined(__SSE2__)

std::uint64_t sse2_blank_mask(const unsigned char* p) {
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i line_feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, line_feed), _mm_cmpeq_epi8(v, carriage_return)));
        mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(blank))} << (16 * i);
    }
    return mask;
}

std::size_t sse2_same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks,
                             std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const unsigned char* x = a + k * block_size;
        const unsigned char* y = b + k * block_size;
        __m128i equal = _mm_set1_epi8(-1);
        for (unsigned i = 0; i < 4; ++i) {
            equal = _mm_and_si128(equal, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + 16 * i)),
                                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + 16 * i))));
        }
        if (_mm_movemask_epi8(equal) != 0xFFFF) return k;
        blanks += std::popcount(sse2_blank_mask(x));
    }
    return blocks;
}

std::size_t sse2_first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 16) {
        const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(equal)) & 0xFFFF;
        if (differ != 0) return std::min(n, i + static_cast<unsigned>(std::countr_zero(differ)));
    }
    return n;
}

constexpr KernelSet sse2_kernels{sse2_same_blocks, pack_bytewise<sse2_blank_mask>, sse2_first_difference};

// AVX2 code is only reached after the processor has been asked for it.
#define COMPARE_AVX2 __attribute__((target("avx2,popcnt,bmi")))

// For each 8-bit mask, the byte shuffle that packs the bytes of its set bits
// (from first, the index of the mask's first byte).
constexpr std::array<std::array<unsigned char, 8>, 256> pack_orders_from(unsigned first) {
    std::array<std::array<unsigned char, 8>, 256> orders{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned n = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if ((mask >> i) & 1) orders[mask][n++] = static_cast<unsigned char>(first + i);
        }
        while (n < 8) orders[mask][n++] = 0x80;  // a zero byte
    }
    return orders;
}
constexpr auto pack_orders = pack_orders_from(0);
constexpr auto pack_orders_high = pack_orders_from(8);

COMPARE_AVX2 std::uint64_t avx2_blank_mask(const unsigned char* p) {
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

COMPARE_AVX2 std::size_t avx2_same_blocks(const unsigned char* a, const unsigned char* b, std::size_t blocks,
                                          std::int64_t& blanks) {
    for (std::size_t k = 0; k < blocks; ++k) {
        const unsigned char* x = a + k * block_size;
        const unsigned char* y = b + k * block_size;
        const __m256i equal = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y))),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + 32)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + 32))));
        if (_mm256_movemask_epi8(equal) != -1) return k;
        blanks += _mm_popcnt_u64(avx2_blank_mask(x));
    }
    return blocks;
}

COMPARE_AVX2 std::size_t avx2_pack_batch(const unsigned char* source, unsigned char* packed, std::uint64_t* masks) {
    std::size_t n = 0;
    for (std::size_t b = 0; b < batch_blocks; ++b) {
        const std::uint64_t mask = ~avx2_blank_mask(source + b * block_size);
        masks[b] = mask;
        for (unsigned part = 0; part < 4; ++part) {
            // 16 bytes in one shuffle: those of the low 8 bits packed into the
            // first half, those of the high 8 into the second, stored apart.
            const unsigned low = static_cast<unsigned>(mask >> (16 * part)) & 0xFF;
            const unsigned high = static_cast<unsigned>(mask >> (16 * part + 8)) & 0xFF;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + b * block_size + 16 * part));
            const __m128i order = _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_orders[low].data())),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_orders_high[high].data())));
            const __m128i packed_bytes = _mm_shuffle_epi8(bytes, order);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(packed + n), packed_bytes);
            n += _mm_popcnt_u32(low);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(packed + n), _mm_unpackhi_epi64(packed_bytes, packed_bytes));
            n += _mm_popcnt_u32(high);
        }
    }
    return n;
}

COMPARE_AVX2 std::size_t avx2_first_difference(const unsigned char* a, const unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 32) {
        const __m256i equal = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)),
                                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)));
        const auto differ = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(equal));
        if (differ != 0) return std::min<std::size_t>(n, i + _tzcnt_u32(differ));
    }
    return n;
}

constexpr KernelSet avx2_kernels{avx2_same_blocks, avx2_pack_batch, avx2_first_difference};

// Asked once per choice; the instructions the AVX2 kernels use besides AVX2 come with it.
bool processor_has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
}

#endif  // __SSE2__

// The kernels of that name, or null where this build or processor lacks them.
const KernelSet* kernel_set(Kernels kernels) {
    switch (kernels) {
        case Kernels::plain:
            return &plain_kernels;
#if defined(__SSE2__)
        case Kernels::sse2:
            return &sse2_kernels;
        case Kernels::avx2:
            return processor_has_avx2() ? &avx2_kernels : nullptr;
#else
        default:
            return nullptr;
#endif
    }
    return nullptr;
}

const KernelSet* chosen_kernels = nullptr;

// The kernels in use: the best available, chosen once unless a test chose.
const KernelSet& active_kernels() {
    if (chosen_kernels == nullptr) {
        for (Kernels kernels : {Kernels::avx2, Kernels::sse2, Kernels::plain}) {
            chosen_kernels = kernel_set(kernels);
            if (chosen_kernels != nullptr) break;
        }
    }
    return *chosen_kernels;
}

// One run while its non-blank bytes are packed: how far it is packed, and
// where the last batch began, to find a character's place again.
struct PackedRun {
    Bytes bytes;
    std::size_t packed_bytes = 0;   // bytes of the run packed
    std::size_t characters = 0;     // non-blank bytes among them
    std::size_t last_batch = 0;     // where the last batch starts in the run
    std::size_t before_last = 0;    // characters before it
    std::uint64_t masks[batch_blocks] = {};  // its non-blank masks
    unsigned char packed[packed_capacity + packed_slack] = {};
};

// The index of bit `rank` (from 0) among the set bits of mask.
unsigned set_bit_at(std::uint64_t mask, std::size_t rank) {
    for (; rank > 0; --rank) mask &= mask - 1;
    return static_cast<unsigned>(std::countr_zero(mask));
}

// How many bytes of the run hold its first `characters` characters; that
// many lie at least in the packed bytes before the last batch.
std::size_t bytes_holding(const PackedRun& run, std::size_t characters) {
    std::size_t left = characters - run.before_last;
    std::size_t place = run.last_batch;
    for (std::size_t b = 0; b < batch_blocks && left > 0; ++b, place += block_size) {
        const auto count = static_cast<std::size_t>(std::popcount(run.masks[b]));
        if (left <= count) return place + set_bit_at(run.masks[b], left - 1) + 1;
        left -= count;
    }
    return place;
}

Stretch equal_stretch_using(const KernelSet& kernels, Bytes output, Bytes answer) {
    Stretch stretch;
    // Identical blocks first: their blanks are alike too.
    const std::size_t blocks = std::min(output.size(), answer.size()) / block_size;
    std::int64_t blanks = 0;
    const std::size_t same = kernels.same_blocks(output.data(), answer.data(), blocks, blanks);
    stretch.output_bytes = stretch.answer_bytes = same * block_size;
    stretch.characters = static_cast<std::int64_t>(same * block_size) - blanks;

    // Then the non-blank bytes of both sides packed, the side with fewer
    // characters next, and compared as far as both have them. The last bytes
    // of a run are packed from a copy filled up with blanks.
    PackedRun out{output.substr(stretch.output_bytes)};
    PackedRun ans{answer.substr(stretch.answer_bytes)};
    std::size_t dropped = 0;   // characters no longer kept in packed
    std::size_t compared = 0;  // characters equal on both sides
    for (;;) {
        PackedRun& run = out.characters <= ans.characters ? out : ans;
        const std::size_t left = run.bytes.size() - run.packed_bytes;
        if (left == 0) break;
        if (run.characters - dropped + batch_size > packed_capacity) {
            for (PackedRun* side : {&out, &ans}) {
                std::memmove(side->packed, side->packed + (compared - dropped), side->characters - compared);
            }
            dropped = compared;
        }
        const unsigned char* source = run.bytes.data() + run.packed_bytes;
        unsigned char tail[batch_size];
        if (left < batch_size) {
            std::memcpy(tail, source, left);
            std::memset(tail + left, ' ', batch_size - left);
            source = tail;
        }
        run.last_batch = run.packed_bytes;
        run.before_last = run.characters;
        run.characters += kernels.pack_batch(source, run.packed + (run.characters - dropped), run.masks);
        run.packed_bytes += std::min(left, batch_size);
        const std::size_t common = std::min(out.characters, ans.characters);
        if (common > compared) {
            const std::size_t from = compared - dropped;
            compared += kernels.first_difference(out.packed + from, ans.packed + from, common - compared);
            if (compared < common) break;
        }
    }
    stretch.output_bytes += bytes_holding(out, compared);
    stretch.answer_bytes += bytes_holding(ans, compared);
    stretch.characters += static_cast<std::int64_t>(compared);
    return stretch;
}

}  // namespace

Stretch equal_stretch(Bytes output, Bytes answer) { return equal_stretch_using(active_kernels(), output, answer); }

bool kernels_available(Kernels kernels) { return kernel_set(kernels) != nullptr; }

bool use_kernels(Kernels kernels) {
    const KernelSet* set = kernel_set(kernels);
    if (set == nullptr) return false;
    chosen_kernels = set;
    return true;
}

}  // namespace compare::detail
