// What the comparison's kernels share: the sizes of their blocks and the
// table of their steps, one table per instruction set, each defined in a
// translation unit compiled for that set alone (blocks_<set>.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cpu/kernels.h"

namespace compare::detail {

inline constexpr std::size_t block_size = 64;
// Bytes packed at a time on one side.
inline constexpr std::size_t batch_blocks = 4;
inline constexpr std::size_t batch_size = block_size * batch_blocks;
// Bytes past the packed ones that packing may write and comparing may read.
inline constexpr std::size_t packed_slack = 32;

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

extern const KernelSet plain_kernels;
#if CPU_KERNELS_X86_64
extern const KernelSet sse2_kernels;
extern const KernelSet avx2_kernels;  // with POPCNT and BMI1
#endif

}  // namespace compare::detail
