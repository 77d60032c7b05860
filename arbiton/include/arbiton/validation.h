// Input validators: a strict reader of a test and the problem-package
// input-validator protocol. A validator reads the test exactly as it must be
// laid out (one blank, line ends, canonical numbers, the end of the file),
// gets every value back, and ends with accept_input (exit 42) or, at the
// first fault, with a message on standard error naming what was expected,
// what was found and where (exit 43). Nothing here throws: every routine that
// returns has succeeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "arbiton/text.h"

namespace arbiton {

// Exit codes of an input validator (DOMjudge, Kattis problemtools).
inline constexpr int input_valid_exit_code = 42;
inline constexpr int input_invalid_exit_code = 43;
// The validator itself failed (an unknown flag, an unreadable test): neither
// verdict, so the judging system reports an error of the validator.
inline constexpr int validator_failure_exit_code = 1;

// A place in the test: lines and columns (bytes) counted from 1.
struct TextPosition {
    std::int64_t line = 1;
    std::int64_t column = 1;
};

// A test read strictly, byte by byte with its position. Every byte is data,
// byte 26 too: the test ends only where its file does.
struct StrictStream {
    std::FILE* file = nullptr;       // nullptr: the bytes are all in memory
    bool owns_file = false;          // opened here, closed by close_strict_stream
    bool crlf_allowed = false;       // a line end may be CR LF as well as LF
    TextPosition position;           // of the next byte
    std::string name;                // "stdin" or the path, for messages
    std::unique_ptr<unsigned char[]> block;  // file bytes read ahead
    const unsigned char* next = nullptr;     // the next unread byte
    const unsigned char* end = nullptr;      // behind the last byte read ahead
    bool file_ended = false;
};

// The test of a validator, opened on standard input by start_validation.
extern StrictStream validated_input;

// Starts an input validator: every argument after the program's name is a
// flag (testdata.yaml's input_validator_flags), and validated_input reads
// standard input, untranslated. Call it first in main.
void start_validation(int argc, const char* const* argv);

// The flags given to start_validation, in order.
std::span<const std::string> validation_flags();
// Whether flag is among them, exactly.
bool has_validation_flag(std::string_view flag);
// The value of the first flag "name=value"; empty with found false when none.
struct FlagValue {
    bool found = false;
    std::string_view value;
};
FlagValue validation_flag_value(std::string_view name);
// Ends the run as the validator's failure when a flag is not one of known
// (a flag "name=value" is known by "name="), naming it.
void require_known_flags(std::initializer_list<std::string_view> known);

// Opening a strict stream: on a file (a file that cannot be opened ends the
// run as the validator's failure), on standard input, or on bytes in memory
// that outlive the stream (tests). The stream starts at line 1, column 1,
// with LF line ends only.
void open_strict_file(StrictStream& stream, const std::string& path);
void open_strict_standard_input(StrictStream& stream);
void open_strict_bytes(StrictStream& stream, std::string_view bytes);
void close_strict_stream(StrictStream& stream);

// From now on CR LF ends a line as well as LF (a lone CR never does).
inline void allow_crlf(StrictStream& stream) { stream.crlf_allowed = true; }

// The position of the next byte, for a message about what is read next.
inline TextPosition strict_position(const StrictStream& stream) { return stream.position; }

// The readers. what names the item in the message ("n", "edge 3's first
// end"); it is written as given. Each reads the item and returns it, or ends
// the run with exit 43 and a message of the form
//   line 2, column 5: expected edge 1's second end (an integer in 1..4), found "7" (out of range)

// A decimal integer in low..high: an optional "-", then "0" or digits
// without a leading zero; "-0" is not canonical. Ends at a blank, tab, CR,
// LF or the end; any other byte makes the item no integer.
std::int64_t expect_integer(StrictStream& stream, std::int64_t low, std::int64_t high, std::string_view what);

// A decimal real in low..high with min_decimals to max_decimals digits after
// the point (no point when there are none): an optional "-", the integer
// part as expect_integer writes it, then "." and the decimals. No exponent,
// no "+", no point without digits on both sides, no negative zero.
double expect_real(StrictStream& stream, double low, double high, int min_decimals, int max_decimals,
                   std::string_view what);

// A token of min_length to max_length bytes of chars: the longest run of
// bytes of chars from here. What stops the run is read by the next reader.
std::string expect_token(StrictStream& stream, const CharSet& chars, std::size_t min_length, std::size_t max_length,
                         std::string_view what);

// Exactly one blank (byte 32); a second one is found by the next reader.
void expect_blank(StrictStream& stream);
// A line end: LF, or CR LF after allow_crlf.
void expect_line_end(StrictStream& stream);
// The end of the test: no byte left.
void expect_end_of_file(StrictStream& stream);

// The endings. accept_input reads the end of the test first (a byte left is
// a fault like any other), then exits 42. reject_input writes
// "line L, column C: message" (or the message alone) and exits 43.
[[noreturn]] void accept_input(StrictStream& stream);
[[noreturn]] void reject_input(TextPosition at, std::string_view message);
[[noreturn]] void reject_input(std::string_view message);
// The validator itself failed: the message on standard error, exit 1.
[[noreturn]] void validator_failure(std::string_view message);

}  // namespace arbiton
