// The comparison's fast path: two runs of bytes compared by their non-blank
// characters 64 bytes at a time, whatever the blanks between them. Identical
// blocks are passed whole; elsewhere the non-blank bytes of both runs are
// packed side by side and compared in bulk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cpu/kernels.h"

namespace compare::detail {

using Bytes = std::basic_string_view<unsigned char>;

// How far both runs can be passed at once: the bytes on each side, holding
// the same non-blank characters in the same order, and how many those are.
struct Stretch {
    std::size_t output_bytes = 0;
    std::size_t answer_bytes = 0;
    std::int64_t characters = 0;
};

// The stretch from the starts of output and answer up to the first pair of
// differing non-blank characters, or to where a run has too few bytes left
// for a whole block (the caller goes on byte by byte there); its bytes
// never include those differing characters.
Stretch equal_stretch(Bytes output, Bytes answer);

// The machine code equal_stretch uses: plain C++, SSE2, or AVX2 (with
// POPCNT and BMI1); there are no AVX kernels. The best the processor has is
// chosen at the first call.
using Kernels = cpu::Isa;

// Whether this build and processor can run those kernels.
bool kernels_available(Kernels kernels);

// Makes equal_stretch use those kernels (for tests); false, and no change,
// where they are not available.
bool use_kernels(Kernels kernels);

// Back to the best kernels available (after a test chose some).
void use_best_kernels();

}  // namespace compare::detail
