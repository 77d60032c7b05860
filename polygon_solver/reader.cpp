#include "reader.h"

#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cpu/kernels.h"
#include "window_kernels.h"

namespace polygon_solver {

namespace detail {

// Reads the next block of a file. False at the end of the data or on a
// read error (then failed and error_number are set).
bool refill(IntegerReader& reader) {
  if (reader.file == nullptr || reader.failed) return false;
  errno = 0;
  unsigned char* const data = reader.buffer.get() + lead_room;
  std::size_t got = std::fread(data, 1, block_size, reader.file);
  if (got == 0) {
    if (std::ferror(reader.file)) {
      reader.failed = true;
      reader.error_number = errno != 0 ? errno : EIO;
    }
    return false;
  }
  reader.pos = data;
  reader.end = data + got;
  return true;
}

// Adds the bytes [from, to) of the current token to the kept start of the
// token and to its length.
void keep_token_bytes(IntegerReader& reader, const unsigned char* from,
                      const unsigned char* to) {
  std::size_t count = static_cast<std::size_t>(to - from);
  reader.token_length += count;
  if (reader.token.size() < token_cut) {
    std::size_t room = token_cut - reader.token.size();
    reader.token.append(reinterpret_cast<const char*>(from), count < room ? count : room);
  }
}

// Value of a hexadecimal digit, or -1 for any other byte.
int hex_digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

namespace {

#if CPU_KERNELS_X86_64
cpu::KernelTables<WindowKernels> window_kernels{{&plain_window_kernels, &sse2_window_kernels, nullptr, nullptr}};
#else
cpu::KernelTables<WindowKernels> window_kernels{{&plain_window_kernels, nullptr, nullptr, nullptr}};
#endif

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

}  // namespace

bool window_kernels_available(cpu::Isa isa) { return cpu::kernels_available(window_kernels, isa); }

bool use_window_kernels(cpu::Isa isa) { return cpu::use_kernels(window_kernels, isa); }

void use_best_window_kernels() { cpu::use_best_kernels(window_kernels); }

}  // namespace detail

IntegerReader file_reader(std::FILE* file) {
  IntegerReader reader;
  reader.file = file;
  reader.buffer = std::make_unique<unsigned char[]>(lead_room + block_size);
  reader.begin = reader.buffer.get();
  reader.pos = reader.end = reader.begin + lead_room;
  return reader;
}

IntegerReader bytes_reader(std::string_view bytes) {
  IntegerReader reader;
  reader.begin = reader.pos = reinterpret_cast<const unsigned char*>(bytes.data());
  reader.end = reader.pos + bytes.size();
  return reader;
}

ReadStatus read_integer(IntegerReader& reader, std::int32_t& value) {
  // Local copies of the position keep the byte loops in registers; they are
  // written back before every refill and on return.
  const unsigned char* p = reader.pos;
  const unsigned char* e = reader.end;

  for (;;) {
    if (p == e) {
      reader.pos = p;
      if (!detail::refill(reader)) {
        return reader.failed ? ReadStatus::read_failed : ReadStatus::end_of_input;
      }
      p = reader.pos;
      e = reader.end;
    }
    unsigned c = *p;
    if (c > detail::last_separator_byte) break;
    if (c == detail::end_of_input_byte) {
      reader.pos = p;  // left unread: every later call ends here too
      return ReadStatus::end_of_input;
    }
    ++p;
  }

  // The token runs up to the next byte 0..32 (byte 26 included) or the end
  // of the data. Bytes of the token that a refill drops are kept first.
  reader.token.clear();
  reader.token_length = 0;
  const unsigned char* token_start = p;
  auto peek = [&]() -> int {
    if (p == e) {
      detail::keep_token_bytes(reader, token_start, p);
      token_start = p;
      reader.pos = p;
      if (!detail::refill(reader)) return -1;
      p = token_start = reader.pos;
      e = reader.end;
    }
    return *p;
  };

  int c = *p;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++p;
    c = peek();
  }

  bool valid = false;
  std::uint32_t bits = 0;
  if (c == '$') {
    ++p;
    c = peek();
    bool digits = false;
    bool shifted_out = false;
    for (int d = detail::hex_digit_value(c); d >= 0; d = detail::hex_digit_value(c)) {
      if ((bits >> 28) != 0) shifted_out = true;
      bits = (bits << 4) | static_cast<std::uint32_t>(d);
      digits = true;
      ++p;
      c = peek();
    }
    valid = digits && !shifted_out;
    if (negative) bits = 0u - bits;
  } else {
    // The magnitude stops growing once past 2^31, so it never overflows
    // however many digits follow.
    constexpr std::uint64_t limit = 2147483648u;
    std::uint64_t magnitude = 0;
    bool digits = false;
    while (static_cast<unsigned>(c - '0') < 10u) {
      if (magnitude <= limit) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
      digits = true;
      ++p;
      c = peek();
    }
    valid = digits && magnitude <= (negative ? limit : limit - 1);
    bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
  }

  if (c > static_cast<int>(detail::last_separator_byte)) {
    valid = false;
    while (c > static_cast<int>(detail::last_separator_byte)) {
      ++p;
      c = peek();
    }
  }

  reader.pos = p;
  if (reader.failed) return ReadStatus::read_failed;
  if (!valid) {
    detail::keep_token_bytes(reader, token_start, p);
    return ReadStatus::not_an_integer;
  }
  value = static_cast<std::int32_t>(bits);
  return ReadStatus::number;
}

}  // namespace polygon_solver

namespace polygon_solver {

ReadRun read_integers(IntegerReader& reader, std::int32_t* values, std::size_t count) {
  ReadRun run;
  const detail::WindowKernels& kernels = cpu::active_kernels(detail::window_kernels);
  const unsigned char* p = reader.pos;
  while (run.numbers < count) {
    if (reader.end - p < detail::window_reach || p - reader.begin < std::ptrdiff_t{lead_room}) {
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
    const detail::WindowClasses window = kernels.classify_window(p);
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
      if (!detail::common_token_value(p + start, length, values[run.numbers])) {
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

}  // namespace polygon_solver
