#include "blocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "blocks_kernels.h"
#include "cpu/kernels.h"

namespace compare::detail {
namespace {

// Packed characters kept per side: the compared ones are dropped from the
// front when a new batch would not fit.
constexpr std::size_t packed_capacity = 4 * batch_size;

#if CPU_KERNELS_X86_64
cpu::KernelTables<KernelSet> kernel_tables{{&plain_kernels, &sse2_kernels, nullptr, &avx2_kernels}};
#else
cpu::KernelTables<KernelSet> kernel_tables{{&plain_kernels, nullptr, nullptr, nullptr}};
#endif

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

Stretch equal_stretch(Bytes output, Bytes answer) {
    return equal_stretch_using(cpu::active_kernels(kernel_tables), output, answer);
}

bool kernels_available(Kernels kernels) { return cpu::kernels_available(kernel_tables, kernels); }

bool use_kernels(Kernels kernels) { return cpu::use_kernels(kernel_tables, kernels); }

void use_best_kernels() { cpu::use_best_kernels(kernel_tables); }

}  // namespace compare::detail
