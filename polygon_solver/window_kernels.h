// The reader's window path, one per instruction set of its window classifier,
// each defined in a translation unit compiled for that set alone
// (window_<set>.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cpu/kernels.h"
#include "reader.h"

namespace polygon_solver::detail {

// Byte that ends the input wherever it appears.
inline constexpr unsigned end_of_input_byte = 26;

// Bytes up to this value separate tokens.
inline constexpr unsigned last_separator_byte = 32;

// One bit per byte of a 64-byte window, the first byte in bit 0: the
// separators (0..32) and the bytes 26.
struct WindowClasses {
  std::uint64_t separators = 0;
  std::uint64_t end_marks = 0;
};

struct WindowKernels {
  // read_integers with this set's classifier of 64-byte windows.
  ReadRun (*read_integers)(IntegerReader& reader, std::int32_t* values, std::size_t count);
};

extern const WindowKernels plain_window_kernels;
#if CPU_KERNELS_X86_64
extern const WindowKernels sse2_window_kernels;
#endif

}  // namespace polygon_solver::detail
