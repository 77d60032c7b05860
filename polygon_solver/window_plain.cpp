// The window classifier in plain C++.
#include "window_kernels.h"
#include "window_loop.h"

namespace polygon_solver::detail {
namespace {

// All 64 bytes from p on must be readable; read_by_windows checks this before each call.
WindowClasses classify_window(const unsigned char* p) {
  WindowClasses classes;
  for (unsigned i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (p[i] <= last_separator_byte) classes.separators |= bit;
    // A byte 26 is also at most 32, so it sets both masks and a token right before it still ends
    // there.
    if (p[i] == end_of_input_byte) classes.end_marks |= bit;
  }
  return classes;
}

}  // namespace

const WindowKernels plain_window_kernels{read_by_windows<classify_window>};

}  // namespace polygon_solver::detail
