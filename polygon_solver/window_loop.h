// read_integers' window path, built once per window classifier in that
// classifier's translation unit (window_<set>.cpp), so that the classifier
// is inlined into the loop over the windows.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "reader.h"
#include "window_kernels.h"

namespace polygon_solver::detail {
namespace {

// What digits_value gives for bytes that are not all digits: more than any
// value of 16 digits, so that a range check refuses it too.
constexpr std::uint64_t not_digits = ~std::uint64_t{0};

// The value of the count (1..16) bytes that end at end as decimal digits,
// or not_digits when one of them is not a digit; the 16 bytes before end
// must be readable, and those before the count bytes may be anything.
// Without branches: the digits of common tokens come in every length.
std::uint64_t digits_value(const unsigned char* end, unsigned count) {
#if defined(__SSE2__) && defined(__x86_64__)
  // Bytes at [count] on: 16 - count zeros, then count ones.
  alignas(16) static constexpr unsigned char last_bytes[32] = {
      0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
  v = _mm_and_si128(_mm_sub_epi8(v, _mm_set1_epi8('0')),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(last_bytes + count)));
  // Every byte, the zeros in front included, must be a digit value 0..9.
  const bool digits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(9)), v)) == 0xFFFF;
  // The earlier digit of each pair is the lower byte. Times 0x0A01 the high
  // byte of each 16 bits becomes 10 * a + b (at most 99: no carry); then
  // 100 * ab + cd per 32 bits; those packed to 16 bits (at most 9999) give
  // 10000 * abcd + efgh per 32 bits, the first eight digits in the low half.
  // Hidden from the compiler, which would turn the one multiply into five
  // shifts and adds.
  __m128i pair_weights = _mm_set1_epi16(0x0A01);
  __asm__("" : "+x"(pair_weights));
  const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(v, pair_weights), 8);
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  const std::uint64_t value = (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
  return digits ? value : not_digits;
#else
  std::uint64_t value = 0;
  for (const unsigned char* digit = end - count; digit != end; ++digit) {
    if (static_cast<unsigned>(*digit - '0') >= 10u) return not_digits;
    value = value * 10 + (*digit - '0');
  }
  return value;
#endif
}

// Longest run of digits the window path reads: its value fits 64 bits.
constexpr unsigned most_window_digits = 16;

// The value of the common token: an optional sign and 1 to 16 decimal digits
// within the 32-bit range. The token is the length bytes at t; the 16 bytes
// before its end must be readable. False for every other token, which the
// byte loop then reads:
// what this accepts it reads as the byte loop would, and everything else,
// errors included, is the byte loop's own.
bool common_token_value(const unsigned char* t, unsigned length, std::int32_t& value) {
  const bool negative = *t == '-';
  const unsigned first = negative || *t == '+' ? 1 : 0;
  if (length <= first || length - first > most_window_digits) return false;
  const std::uint64_t magnitude = digits_value(t + length, length - first);
  // 2^31 - 1, or 2^31 after a minus; not_digits is above both.
  const std::uint64_t limit = std::uint64_t{2147483647u} + (negative ? 1 : 0);
  if (magnitude > limit) return false;
  const auto bits = static_cast<std::uint32_t>(magnitude);
  value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
  return true;
}

// Bytes that must be at hand for the window path: the window, and before
// it the 16 bytes read before the end of a token of one byte.
constexpr std::ptrdiff_t window_reach = 64;

// read_integers with that classifier.
template <WindowClasses (*classify_window)(const unsigned char*)>
ReadRun read_by_windows(IntegerReader& reader, std::int32_t* values, std::size_t count) {
  ReadRun run;
  const unsigned char* p = reader.pos;
  while (run.numbers < count) {
    if (reader.end - p < window_reach || p - reader.begin < std::ptrdiff_t{lead_room}) {
      // Near the end of the bytes at hand: the byte loop, which also refills.
      reader.pos = p;
      run.status = read_integer(reader, values[run.numbers]);
      if (run.status != ReadStatus::number) return run;
      ++run.numbers;
      p = reader.pos;
      continue;
    }
    // p follows a separator or the last byte of a token, or is the start of
    // the data or of a token: the byte before it counts as a separator.
    const WindowClasses window = classify_window(p);
    std::uint64_t starts = ~window.separators & ((window.separators << 1) | 1);
    // Where the next window starts, and whether the byte loop reads there
    // first: a byte 26 is left to it, with the tokens after the one before it.
    unsigned next = 64;
    bool byte_loop = false;
    if (window.end_marks != 0) {
      next = static_cast<unsigned>(std::countr_zero(window.end_marks));
      starts &= (std::uint64_t{1} << next) - 1;
      byte_loop = true;
    }
    while (starts != 0) {
      const unsigned start = static_cast<unsigned>(std::countr_zero(starts));
      const std::uint64_t after = window.separators >> start;
      if (after == 0) {
        // The token runs past the window: the next one starts with it, and
        // one that fills a whole window is the byte loop's.
        next = start;
        byte_loop = start == 0;
        break;
      }
      const unsigned length = static_cast<unsigned>(std::countr_zero(after));
      if (!common_token_value(p + start, length, values[run.numbers])) {
        next = start;
        byte_loop = true;
        break;
      }
      ++run.numbers;
      if (run.numbers == count) {
        reader.pos = p + start + length;
        return run;
      }
      starts &= starts - 1;
    }
    p += next;
    if (byte_loop) {
      reader.pos = p;
      run.status = read_integer(reader, values[run.numbers]);
      if (run.status != ReadStatus::number) return run;
      ++run.numbers;
      p = reader.pos;
    }
  }
  reader.pos = p;
  return run;
}

}  // namespace
}  // namespace polygon_solver::detail
