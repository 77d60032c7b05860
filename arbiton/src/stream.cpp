#include "arbiton/stream.h"

#include <cstring>
#include <optional>
#include <string>

#include "arbiton/check.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace arbiton {

namespace {

// Empties stream and gives it its name and role; no file yet.
void reset_stream(CheckStream& stream, const Text255& name, StreamRole role) {
    stream.close();
    stream.file_name = name;
    stream.role = role;
    stream.lookahead = eof_mark;
    stream.pending = CheckStream::pending_none;
    stream.buffer_pos = stream.buffer_end = 0;
    stream.file_ended = false;
    stream.read_failed = false;
    stream.read_error_reason = Text255();
    stream.whole_blocks = true;
    stream.tokens_read = 0;
    stream.opened = true;
}

// Reads the first block of the stream's open file (none for a folder that
// Windows would not open: its first read fails).
void start_reading(CheckStream& stream) {
    // Our own blocks are the only buffer.
    if (stream.file != nullptr) std::setvbuf(stream.file, nullptr, _IONBF, 0);
    stream.whole_blocks = stream.file == nullptr || platform::is_regular_file(stream.file);
    // The first byte is taken the way advance takes every byte.
    if (stream.refill()) stream.lookahead = stream.buffer[stream.buffer_pos++];
}

}  // namespace

void open_stream(CheckStream& stream, std::string_view path_view, StreamRole role) {
    const Text255 name(path_view);
    reset_stream(stream, name, role);
    const std::string path(path_view);
    // A name with a NUL byte cannot name a file: it counts as one that cannot be opened.
    if (path.find('\0') == std::string::npos) {
        platform::clear_file_error();
        stream.file = std::fopen(path.c_str(), "rb");
        if (stream.file == nullptr) {
            // What the system lacks (descriptors, memory) says nothing about
            // the file: the check itself has failed, whoever's file it is.
            const platform::FileError error = platform::last_file_error();
            if (!error.file_explains) {
                stream.file_ended = true;
                const Text255 which = role == role_output ? " "_cp866 + name : Text255();
                stream_error(stream, judge_failure, "Невозможно открыть файл"_cp866 + which + ": "_cp866 + Text255(error.reason));
            }
        }
        // Windows refuses to open a folder; elsewhere it opens and its first
        // read fails. Either way it is a read error, not a missing file.
        if (stream.file == nullptr && platform::is_folder(path.c_str())) stream.read_failed = true;
    }
    if (stream.file == nullptr && !stream.read_failed) {
        stream.file_ended = true;
        if (role == role_output) stream_error(stream, presentation_error, " Отсутствует файл "_cp866 + name);
        return;  // the test input and the jury's answer read as an empty file
    }
    start_reading(stream);
}

void open_standard_input(CheckStream& stream, StreamRole role) {
    reset_stream(stream, Text255("stdin"), role);
    platform::binary_standard_input();
    stream.file = stdin;
    start_reading(stream);
}

bool CheckStream::refill() {
    buffer_pos = buffer_end = 0;
    if (file_ended) return false;
    // The bytes read before an error are delivered first, as reading byte by
    // byte would; the error is reported when the next byte is wanted.
    if (read_failed) {
        file_ended = true;
        stream_error(*this, judge_failure, read_error_message());
    }
    if (file == nullptr) return false;
    std::size_t got = 0;
    platform::clear_file_error();
    if (!whole_blocks) {
        // A pipe, a terminal or a device: the bytes that are there now, so
        // that a verdict they decide does not wait for a full block.
        const std::optional<std::size_t> available = platform::read_available(file, buffer.data(), buffer.size());
        if (!available) {
            file_ended = true;
            read_error_reason = Text255(platform::last_file_error().reason);
            stream_error(*this, judge_failure, read_error_message());
        }
        got = *available;
        if (got == 0) file_ended = true;
    } else if ((got = std::fread(buffer.data(), 1, buffer.size(), file)) < buffer.size()) {
        if (!std::ferror(file)) {
            file_ended = true;
        } else {
            read_error_reason = Text255(platform::last_file_error().reason);
            if (got == 0) {
                file_ended = true;
                stream_error(*this, judge_failure, read_error_message());
            }
            read_failed = true;
        }
    }
    // A byte 26 ends the stream: the block stops before it and nothing after it is read.
    if (const void* mark = std::memchr(buffer.data(), eof_mark, got)) {
        buffer_end = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - buffer.data());
        file_ended = true;
    } else {
        buffer_end = got;
    }
    return buffer_end != 0;
}

// "Ошибка чтения <file>", and the system's reason when it is the system's.
Text255 CheckStream::read_error_message() const {
    const Text255 message = "Ошибка чтения "_cp866 + file_name;
    return read_error_reason.empty() ? message : message + ": "_cp866 + read_error_reason;
}

void CheckStream::close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
}

void CheckStream::fetch_pending() {
    const bool after_line_end = pending == pending_byte_after_lf;
    pending = pending_none;
    fetch_next();
    if (after_line_end && lookahead == 10) fetch_next();
}

Text255 CheckStream::read_token(const CharSet& skip_set, const CharSet& stop_set) {
    skip_chars(skip_set);
    if (at_eof()) {
        if (!opened) detail::read_before_start_check();
        stream_error(*this, presentation_error, " Неожиданный конец файла"_cp866);
    }
    Text255 token{Text255::Unfilled{}};
    // Byte by byte this is: while the lookahead is not a stop byte, fail if
    // the token is full, else take the lookahead and advance. Here each step
    // takes the run of token bytes that follows the lookahead in the block,
    // at most as many as the token has room for, with the same refills and
    // the same place for the overlong-token failure.
    while (lookahead != eof_mark && !stop_set.contains(lookahead)) {
        if (token.length == Text255::capacity)
            stream_error(*this, presentation_error, " Слишком длинная строка во входном файле"_cp866);
        const unsigned char* const bytes = buffer.data();
        const std::size_t end = buffer_end;
        const std::size_t start = buffer_pos - 1;  // where the lookahead came from
        const std::size_t room = Text255::capacity - token.length;
        const std::size_t limit = end - start < room ? end : start + room;
        std::size_t pos = start + 1;
        while (pos < limit && !stop_set.contains(bytes[pos])) ++pos;
        std::memcpy(token.bytes.data() + token.length, bytes + start, pos - start);
        token.length = static_cast<std::uint8_t>(token.length + (pos - start));
        if (pos < end) {
            lookahead = bytes[pos];
            buffer_pos = pos + 1;
        } else {
            buffer_pos = end;
            fetch_next();  // the token goes on or stops at that byte: it is needed now
        }
    }
    ++tokens_read;
    return token;
}

Text255 CheckStream::read_line() {
    Text255 line = read_token(empty_chars, line_end_chars);
    // The CR or LF is consumed; an LF right after it belongs to the same line
    // end. When the byte after the line end is not read yet, it is looked at
    // (and an LF passed over) only when the next operation needs it, so a
    // line that decides the verdict is judged without waiting for more.
    advance();
    if (pending == pending_byte) pending = pending_byte_after_lf;
    else if (lookahead == 10) advance();
    return line;
}

}  // namespace arbiton
