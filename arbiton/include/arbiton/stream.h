// CheckStream: a read-only byte stream with exactly one byte of lookahead.
// Every reading problem goes to stream_error, which ends the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "arbiton/text.h"

namespace arbiton {

enum StreamRole : std::uint8_t {
    role_input = 0,   // the test's input: problems are the jury's
    role_output = 1,  // the contestant's output: problems keep the reader's verdict
    role_answer = 2,  // the jury's answer: problems are the jury's
};

// The lookahead of an exhausted stream; a byte 26 in a file ends it.
inline constexpr unsigned char eof_mark = 26;

struct CheckStream {
    unsigned char lookahead = eof_mark;  // the next byte, once fetched (see pending)
    std::FILE* file = nullptr;
    Text255 file_name;
    StreamRole role = role_input;
    // How many tokens read_token has returned (a line read counts as one):
    // the named readers give a value's place by it.
    std::int64_t tokens_read = 0;
    // Set by open_stream and open_standard_input: a read on a stream never
    // opened (start_check not called) is the checker's mistake, said as such.
    bool opened = false;

    // Consumes the lookahead. The byte after it is fetched when an operation
    // looks at it, so that a verdict known now is not kept waiting for more
    // of a pipe.
    void advance() {
        settle();
        if (lookahead == eof_mark) return;
        if (buffer_pos != buffer_end) {
            // refill cuts every block at a byte 26, so no byte here is 26.
            lookahead = buffer[buffer_pos++];
            return;
        }
        pending = pending_byte;
    }
    unsigned char current_char() {
        settle();
        return lookahead;
    }
    bool at_eof() {
        settle();
        return lookahead == eof_mark;
    }
    // Skips blanks, tabs, CR and LF; true when the stream is then exhausted.
    bool seek_eof() {
        return skip_while([](unsigned char c) { return is_blank(c); });
    }
    void skip_chars(const CharSet& set) {
        skip_while([&set](unsigned char c) { return c != eof_mark && set.contains(c); });
    }
    Text255 read_token(const CharSet& skip_set, const CharSet& stop_set);

    // Bulk access for fast checkers, the same as looking and advancing byte by
    // byte: buffered_run is the lookahead followed by the bytes already read
    // behind it (empty at the end); skip_bytes(k), for k up to the run's
    // length, is k calls of advance.
    std::basic_string_view<unsigned char> buffered_run() {
        if (at_eof()) return {};
        return {buffer.data() + buffer_pos - 1, buffer_end - buffer_pos + 1};
    }
    void skip_bytes(std::size_t k) {
        if (k == 0) return;
        buffer_pos += k - 1;
        advance();
    }
    Text255 read_line();

    // Whether open_stream could open the file (a missing input or answer
    // reads as an empty stream; a checker may ask).
    bool is_open() const { return file != nullptr; }
    void close();

    static bool is_blank(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // The same steps as advance while skip(lookahead), scanning each block
    // with local copies instead of reloading the stream's fields after every
    // byte; skip must be false for eof_mark. True when the stream is then
    // exhausted.
    template <typename Skip>
    bool skip_while(Skip skip) {
        settle();
        while (skip(lookahead)) {
            const unsigned char* const bytes = buffer.data();
            std::size_t pos = buffer_pos;
            const std::size_t end = buffer_end;
            while (pos < end && skip(bytes[pos])) ++pos;
            if (pos < end) {
                lookahead = bytes[pos];
                buffer_pos = pos + 1;
                return false;
            }
            buffer_pos = end;
            fetch_next();  // the skipping looks at the next byte at once
        }
        return lookahead == eof_mark;
    }

    // What the stream still owes its lookahead: nothing, the byte after the
    // one consumed, or (after a line end) that byte with an LF there passed
    // over, as read_line passes over the LF of CR LF.
    enum Pending : std::uint8_t { pending_none = 0, pending_byte = 1, pending_byte_after_lf = 2 };
    Pending pending = pending_none;
    void settle() {
        if (pending != pending_none) fetch_pending();
    }
    // Settles a pending lookahead.
    void fetch_pending();
    // Takes the next byte of the file as the lookahead, reading a block when
    // the buffer is used up (the lookahead was a byte, not the end).
    void fetch_next() {
        if (buffer_pos == buffer_end && !refill()) {
            lookahead = eof_mark;
            return;
        }
        lookahead = buffer[buffer_pos++];
    }

    // Bytes are read in blocks; lookahead stays the only byte a checker sees.
    static constexpr std::size_t buffer_size = 1 << 16;
    std::size_t buffer_pos = 0;
    std::size_t buffer_end = 0;
    bool file_ended = false;   // end of file or a byte 26 met: nothing more is read
    bool whole_blocks = true;  // a regular file: a block comes whole and a short one is the end
    bool read_failed = false;  // the last block read ended in an error, to be reported next
    Text255 read_error_reason;  // the system's reason of that error; empty when the file explains it
    Text255 read_error_message() const;
    std::array<unsigned char, buffer_size> buffer{};

    // Loads the next block. False at the end of the file; a read error ends the run.
    bool refill();
};

// Initialises stream on the file at path; file_name keeps the path for
// messages (cut at 255 bytes, while the file itself is opened by its whole
// path, however long). A contestant output that cannot be opened ends the
// run; the other two roles then read as an empty file.
void open_stream(CheckStream& stream, std::string_view path, StreamRole role);

// Initialises stream on the process's standard input, read in binary like a
// file (the problem-package validators get the contestant's output there);
// file_name is "stdin".
void open_standard_input(CheckStream& stream, StreamRole role);

}  // namespace arbiton
