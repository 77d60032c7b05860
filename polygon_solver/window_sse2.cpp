// The window classifier in SSE2, x86-64's baseline.
#include <emmintrin.h>

#include "window_kernels.h"
#include "window_loop.h"

namespace polygon_solver::detail {
namespace {

WindowClasses classify_window(const unsigned char* p) {
  WindowClasses classes;
  const __m128i last_separator = _mm_set1_epi8(static_cast<char>(last_separator_byte));
  const __m128i end_mark = _mm_set1_epi8(static_cast<char>(end_of_input_byte));
  __m128i marks = _mm_setzero_si128();
  for (unsigned part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    // Unsigned x <= k exactly when min(x, k) == x.
    const __m128i separator = _mm_cmpeq_epi8(_mm_min_epu8(bytes, last_separator), bytes);
    marks = _mm_or_si128(marks, _mm_cmpeq_epi8(bytes, end_mark));
    const unsigned shift = 16 * part;
    classes.separators |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(separator))} << shift;
  }
  // A byte 26 is rare: its place is looked up only when there is one.
  if (_mm_movemask_epi8(marks) != 0) {
    for (unsigned i = 0; i < 64; ++i) {
      if (p[i] == end_of_input_byte) classes.end_marks |= std::uint64_t{1} << i;
    }
  }
  return classes;
}

}  // namespace

const WindowKernels sse2_window_kernels{read_by_windows<classify_window>};

}  // namespace polygon_solver::detail
