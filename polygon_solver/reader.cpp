#include "reader.h"

#include <cerrno>
#include <cstring>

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
  return cpu::active_kernels(detail::window_kernels).read_integers(reader, values, count);
}

}  // namespace polygon_solver
