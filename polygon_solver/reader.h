// The solver's own integer reader: numbers separated by control bytes and
// blanks, read in one pass through a fixed-size block buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cpu/kernels.h"

namespace polygon_solver {

// What one call of read_integer found.
enum class ReadStatus {
  number,          // a 32-bit integer was read
  end_of_input,    // no further token: end of the data or a byte 26
  not_an_integer,  // a token that is not an integer in the 32-bit range
  read_failed,     // the file reported a read error
};

// Size of one block read from the file: large enough that the cost of a
// read call vanishes, small enough to keep memory constant and small.
inline constexpr std::size_t block_size = 64 * 1024;

// Room before the bytes of a block that a reader of a file keeps readable
// (for loads that end at a token's end).
inline constexpr std::size_t lead_room = 16;

// A bad token is kept for the message only up to this many bytes.
inline constexpr std::size_t token_cut = 40;

// Reading position over either a file (read block by block) or a byte
// range held by the caller. Move-only: the block buffer lives on the heap,
// so moving the record keeps pos and end valid.
struct IntegerReader {
  std::FILE* file = nullptr;                  // null when reading bytes
  std::unique_ptr<unsigned char[]> buffer;    // lead_room, then the block of a file
  const unsigned char* begin = nullptr;       // first readable byte
  const unsigned char* pos = nullptr;         // next unread byte
  const unsigned char* end = nullptr;         // end of the bytes at hand
  int error_number = 0;                       // errno of a read error
  bool failed = false;                        // a read error happened
  std::string token;                          // start of the last bad token
  std::uint64_t token_length = 0;             // its full length in bytes
};

// A reader over a file opened for binary reading; the caller keeps the
// file open while reading and closes it.
IntegerReader file_reader(std::FILE* file);

// A reader over bytes that must outlive it.
IntegerReader bytes_reader(std::string_view bytes);

// Reads the next integer into value. Bytes 0 to 32 separate tokens and a
// byte 26 ends the input. A token is an optional sign followed by decimal
// digits in -2147483648..2147483647, or by "$" and hexadecimal digits that
// form a 32-bit pattern (a "-" negates it modulo 2^32). On not_an_integer
// the token's first bytes and its length are left in the reader.
ReadStatus read_integer(IntegerReader& reader, std::int32_t& value);

// What one call of read_integers found: how many integers it stored, and
// the result of the read that ended it (number when all were read).
struct ReadRun {
  std::size_t numbers = 0;
  ReadStatus status = ReadStatus::number;
};

// Reads up to count integers into values, exactly as count calls of
// read_integer would, stopping at the first that is not a number (whose
// status and, for a bad token, token the reader keeps). Common tokens are
// read 64 bytes at a time; the rest by read_integer itself.
ReadRun read_integers(IntegerReader& reader, std::int32_t* values, std::size_t count);

namespace detail {

// The machine code read_integers classifies its 64-byte windows with: plain
// C++ or SSE2. The best the processor has is chosen at the first call.
bool window_kernels_available(cpu::Isa isa);

// Makes read_integers use that classifier (for tests); false, and no change,
// where it is not available.
bool use_window_kernels(cpu::Isa isa);

// Back to the best classifier available (after a test chose one).
void use_best_window_kernels();

}  // namespace detail

}  // namespace polygon_solver
