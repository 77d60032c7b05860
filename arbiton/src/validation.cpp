/*
 * Reads a test strictly, byte by byte, and ends the run with a message at the first thing that
 * differs from what the validator expects. The expect functions look at the next byte through
 * peek, which refills the block when needed, and consume through take or read_item, which keep the
 * line and column right. A mismatch goes through reject_input, a trouble of the validator itself
 * through validator_failure, and both finish in end_with. A stream must be opened before it is
 * read, and accept_input is the last call of a successful run.
 */
#include "arbiton/validation.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "validation_internal.h"

namespace arbiton {

StrictStream validated_input;

namespace detail {
// Set by end_with and cleared by accept_input, so after a run it tells what was refused, or is
// empty.
std::string last_validation_message;
}

namespace {

// The size of the buffer that the open functions allocate and that refill fills; the two must
// agree.
constexpr std::size_t block_size = 1 << 16;
// The bytes of a token kept for its conversion and its message; a longer
// token is read to its end but not kept.
constexpr std::size_t kept_token_bytes = 64;
// The bytes of a token quoted in a message.
constexpr std::size_t quoted_bytes = 40;

// validation_flags hands out a span over this vector, so replacing the flags ends the use of an
// earlier span.
std::vector<std::string> flags;

[[noreturn]] void end_with(int code, const std::string& message) {
    // Stored before exit_process, since nothing after that call runs.
    detail::last_validation_message = message;
    platform::write_standard_error(message);
    platform::exit_process(code);
}

// Reads the next block of a file; false at its end. A read error is the
// validator's failure, not the test's.
bool refill(StrictStream& s) {
    // A stream over bytes in memory has no file, so running out of its bytes is the end of the
    // test. The flag also keeps a file that has ended from being read again.
    if (s.file == nullptr || s.file_ended) {
        s.file_ended = true;
        return false;
    }
    platform::clear_file_error();
    const std::size_t got = std::fread(s.block.get(), 1, block_size, s.file);
    if (got == 0) {
        s.file_ended = true;
        if (std::ferror(s.file)) {
            const platform::FileError error = platform::last_file_error();
            validator_failure("cannot read the test from " + s.name +
                              (error.reason.empty() ? std::string() : ": " + cp866_to_utf8(error.reason)));
        }
        return false;
    }
    s.next = s.block.get();
    s.end = s.next + got;
    return true;
}

// The next byte, or -1 at the end of the test.
inline int peek(StrictStream& s) {
    // Bytes come back as 0 to 255, so a byte 0xFF cannot be mistaken for the end. Nothing is
    // consumed, and peeking again gives the same answer.
    if (s.next == s.end && !refill(s)) return -1;
    return *s.next;
}

// Consumes the byte peek returned.
inline void take(StrictStream& s) {
    // Call only after peek has returned a byte, since there is no check for the end of the block
    // here. Only LF starts a new line; a CR or a tab moves one column like any other byte.
    if (*s.next++ == '\n') {
        ++s.position.line;
        s.position.column = 1;
    } else {
        ++s.position.column;
    }
}

inline bool ends_item(int c) { return c < 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A token read up to a blank, tab, CR, LF or the end: its first bytes and
// its length (kept_token_bytes + 1 for any longer one).
struct Item {
    char bytes[kept_token_bytes];
    std::size_t kept = 0;
    std::uint64_t length = 0;
    std::string_view view() const { return {bytes, kept}; }
};

// Scans each block with a local pointer: no byte of an item is a line end,
// so only the column moves. An item longer than the bytes kept is read no
// further (it is refused whatever follows), so an endless one (/dev/zero)
// ends the reading too.
Item read_item(StrictStream& s) {
    Item item;
    while (peek(s) >= 0 && item.length <= kept_token_bytes) {
        const unsigned char* p = s.next;
        // At least 1, because the loop runs only while the length is at most 64. A token of 100
        // bytes stops at length 65 with 64 kept, and length > kept is how callers recognise a cut
        // one.
        const auto room = static_cast<std::size_t>(kept_token_bytes + 1 - item.length);
        const unsigned char* const end =
            static_cast<std::size_t>(s.end - p) < room ? s.end : p + room;
        while (p != end && !ends_item(*p)) {
            if (item.kept < kept_token_bytes) item.bytes[item.kept++] = static_cast<char>(*p);
            ++p;
        }
        const auto count = static_cast<std::uint64_t>(p - s.next);
        item.length += count;
        s.position.column += static_cast<std::int64_t>(count);
        s.next = p;
        // Stopping inside the block means that the item ended or its room ran out. At the end of
        // the block the item may go on in the next one, so peek is asked again.
        if (p != s.end) break;
    }
    return item;
}

// bytes in double quotes, printable ASCII as is, every other byte as \xHH;
// "..." marks a token cut for the message.
std::string quoted(std::string_view bytes, bool cut) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < quoted_bytes; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Escaped so that a quote or backslash from the test cannot be taken for the message's own
        // marks.
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c > 32 && c < 127) {
            // A blank is left out of the plain range and shows as \x20.
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        }
    }
    text += '"';
    if (cut || bytes.size() > quoted_bytes) text += "...";
    return text;
}

std::string quoted(const Item& item) { return quoted(item.view(), item.length > item.kept); }

// What stands at the stream's position, for "found ...".
std::string describe_next(StrictStream& s) {
    // The default case consumes the item and moves the column, so callers copy the position first.
    // They use the result only to refuse the test.
    const int c = peek(s);
    switch (c) {
        case -1: return "the end of the file";
        case ' ': return "a blank";
        case '\t': return "a tab";
        case '\n': return "a line end";
        case '\r': return "a carriage return (CR)";
        default: return quoted(read_item(s));
    }
}

std::string position_text(TextPosition at) {
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

[[noreturn]] void reject_found(TextPosition at, const std::string& expected, const std::string& found,
                               std::string_view reason = {}) {
    std::string message = "expected " + expected + ", found " + found;
    if (!reason.empty()) message += " (" + std::string(reason) + ")";
    reject_input(at, message);
}

std::string what_with(std::string_view what, const std::string& kind) {
    // With what given as "n" this reads "n (an integer in 1..100)".
    if (what.empty()) return kind;
    return std::string(what) + " (" + kind + ")";
}

// The digits of a canonical decimal: "0" or no leading zero. Empty reason
// when they are; the reason otherwise.
std::string_view digits_fault(std::string_view digits) {
    // expect_real compares the result with the text "not a number", so that wording must stay the
    // same in both places.
    if (digits.empty()) return "not a number";
    for (char c : digits)
        if (c < '0' || c > '9') return "not a number";
    if (digits.size() > 1 && digits[0] == '0') return "a leading zero";
    return {};
}

// A range's end as a jury writes it: whole numbers below 10^15 in full.
std::string real_text(double value) {
    char buffer[400];
    // The inner condition puts 0 in place of a value too large to convert to long long, which
    // would be undefined. So 1000000 prints in full instead of as "1e+06", while 2.5 differs from
    // its whole part and takes the shortest form.
    const bool whole = value == static_cast<double>(static_cast<long long>(value < 1e15 && value > -1e15 ? value : 0)) &&
                       value < 1e15 && value > -1e15;
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void start_validation(int argc, const char* const* argv) {
    platform::prepare_process_files();
    flags.clear();
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; ++i) flags.emplace_back(argv[i]);
    open_strict_standard_input(validated_input);
}

void detail::set_validation_flags(const std::vector<std::string>& given) { flags = given; }

std::span<const std::string> validation_flags() { return flags; }

bool has_validation_flag(std::string_view flag) {
    for (const std::string& f : flags)
        if (f == flag) return true;
    return false;
}

FlagValue validation_flag_value(std::string_view name) {
    // The byte after the name must be '=': for "--n" the flag "--n=5" gives "5", while "--n2=5"
    // does not match. The first match wins, and the value may be empty.
    for (const std::string_view f : flags)
        if (f.size() > name.size() && f.substr(0, name.size()) == name && f[name.size()] == '=')
            return {true, f.substr(name.size() + 1)};
    return {};
}

void require_known_flags(std::initializer_list<std::string_view> known) {
    for (const std::string_view f : flags) {
        bool found = false;
        for (const std::string_view k : known) {
            if (f == k) found = true;
            // A known name that ends in '=' stands for a flag with a value: "--n=" lets "--n=5"
            // through but not "--n". Other names must match whole.
            if (!k.empty() && k.back() == '=' && f.substr(0, k.size()) == k) found = true;
        }
        if (!found) {
            std::string list;
            for (const std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            validator_failure("unknown flag \"" + std::string(f) + "\"" +
                              (list.empty() ? std::string(": this validator takes none") : "; known flags: " + list));
        }
    }
}

namespace {
void reset_stream(StrictStream& stream, std::string name) {
    // Closes what the stream held before, so a stream can be opened again without leaking its
    // file.
    close_strict_stream(stream);
    // Each opening turns CR LF off again, so a validator that allows it must set this after
    // opening.
    stream.crlf_allowed = false;
    stream.position = TextPosition{};
    stream.name = std::move(name);
    // Equal pointers make the first peek go to refill.
    stream.next = stream.end = nullptr;
    stream.file_ended = false;
}
}  // namespace

void open_strict_file(StrictStream& stream, const std::string& path) {
    reset_stream(stream, path);
    platform::clear_file_error();
    stream.file = std::fopen(path.c_str(), "rb");
    if (stream.file == nullptr) {
        const platform::FileError error = platform::last_file_error();
        validator_failure("cannot open the test " + path +
                          (error.reason.empty() ? std::string() : ": " + cp866_to_utf8(error.reason)));
    }
    stream.owns_file = true;
    stream.block = std::make_unique<unsigned char[]>(block_size);
}

void open_strict_standard_input(StrictStream& stream) {
    reset_stream(stream, "stdin");
    platform::binary_standard_input();
    // owns_file stays false after the reset, so closing the stream leaves stdin open.
    stream.file = stdin;
    stream.block = std::make_unique<unsigned char[]>(block_size);
}

void open_strict_bytes(StrictStream& stream, std::string_view bytes) {
    reset_stream(stream, "memory");
    // The bytes are not copied; they must outlive the reading of the stream.
    stream.next = reinterpret_cast<const unsigned char*>(bytes.data());
    stream.end = stream.next + bytes.size();
}

void close_strict_stream(StrictStream& stream) {
    // Closing twice does no harm, as the pointer is cleared. The block goes too, so the stream
    // must be opened again before any further read.
    if (stream.owns_file && stream.file != nullptr) std::fclose(stream.file);
    stream.file = nullptr;
    stream.owns_file = false;
    stream.block.reset();
}

std::int64_t expect_integer(StrictStream& stream, std::int64_t low, std::int64_t high, std::string_view what) {
    // Taken before anything is read, so a refusal points at the start of the number and not past
    // it.
    const TextPosition at = stream.position;
    // A lambda, so the text is built only when the number is refused.
    const auto expected = [&] {
        return what_with(what, "an integer in " + std::to_string(low) + ".." + std::to_string(high));
    };
    // A blank, a line end or the end of the file is named in words here; read_item would return an
    // empty item for it.
    if (ends_item(peek(stream))) reject_found(at, expected(), describe_next(stream));
    const Item item = read_item(stream);
    std::string_view digits = item.view();
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    std::string_view fault = digits_fault(digits);
    if (fault.empty() && negative && digits == "0") fault = "minus zero";
    // Nineteen digits always fit in 64 bits; a longer canonical number is out of range.
    if (fault.empty() && (item.length > item.kept || digits.size() > 19)) fault = "out of range";
    if (!fault.empty()) reject_found(at, expected(), quoted(item), fault);
    std::uint64_t magnitude = 0;
    // Cannot overflow: nineteen nines are still below 2^64.
    for (char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // The negative side reaches one further: 9223372036854775808 is accepted after a minus sign
    // but not without one.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) reject_found(at, expected(), quoted(item), "out of range");
    // Negated while unsigned, since the magnitude 2^63 has no positive signed counterpart.
    const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < low || value > high) reject_found(at, expected(), quoted(item), "out of range");
    return value;
}

double expect_real(StrictStream& stream, double low, double high, int min_decimals, int max_decimals,
                   std::string_view what) {
    const TextPosition at = stream.position;
    const auto expected = [&] {
        std::string kind = "a real in " + real_text(low) + ".." + real_text(high) + " with ";
        if (min_decimals == max_decimals) kind += std::to_string(min_decimals);
        else kind += std::to_string(min_decimals) + " to " + std::to_string(max_decimals);
        kind += max_decimals == 1 && min_decimals == 1 ? " digit after the point" : " digits after the point";
        return what_with(what, kind);
    };
    if (ends_item(peek(stream))) reject_found(at, expected(), describe_next(stream));
    const Item item = read_item(stream);
    // Refused before parsing, because the bytes past the kept ones would be missing from the
    // value.
    if (item.length > item.kept) reject_found(at, expected(), quoted(item), "too long");
    std::string_view text = item.view();
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::string_view fault = digits_fault(whole);
    // Leading zeros are fine after the point, as in "1.05", so only the other fault counts. "5."
    // fails here for its empty decimals, and ".5" has already failed for its empty whole part.
    if (fault.empty() && point != std::string_view::npos && digits_fault(decimals) == "not a number")
        fault = "not a number";
    if (!fault.empty()) reject_found(at, expected(), quoted(item), fault);
    const auto decimal_count = static_cast<int>(decimals.size());
    // A number without a point has 0 decimals, so "3" passes only when min_decimals allows none.
    if (decimal_count < min_decimals || decimal_count > max_decimals)
        reject_found(at, expected(), quoted(item),
                     std::to_string(decimal_count) + (decimal_count == 1 ? " digit" : " digits") + " after the point");
    // Refuses "-0" and "-0.00" but lets "-0.01" through.
    if (negative && whole == "0" && decimals.find_first_not_of('0') == std::string_view::npos)
        reject_found(at, expected(), quoted(item), "minus zero");
    double value = 0;
    const std::string_view all = item.view();
    const auto result = std::from_chars(all.data(), all.data() + all.size(), value);
    // Written as a negated test, so a value that compares false with a bound is refused too.
    if (result.ec != std::errc() || result.ptr != all.data() + all.size() || !(value >= low && value <= high))
        reject_found(at, expected(), quoted(item), "out of range");
    return value;
}

std::string expect_token(StrictStream& stream, const CharSet& chars, std::size_t min_length, std::size_t max_length,
                         std::string_view what) {
    const TextPosition at = stream.position;
    const auto expected = [&] {
        std::string kind = std::to_string(min_length);
        if (max_length != min_length) kind += " to " + std::to_string(max_length);
        kind += " allowed characters";
        return what_with(what, kind);
    };
    std::string token;
    // Only the set decides where the token stops, so a set holding a blank reads across blanks.
    // The first byte outside the set stays unread for the next call.
    for (int c = peek(stream); c >= 0 && chars.contains(static_cast<unsigned char>(c)); c = peek(stream)) {
        // One more allowed byte after max_length is enough to refuse. It is added for the message
        // only: with a maximum of 3, "abcd" is quoted with its fourth letter.
        if (token.size() == max_length) {
            token += static_cast<char>(c);
            reject_found(at, expected(), quoted(token, true), "too long");
        }
        token += static_cast<char>(c);
        take(stream);
    }
    // With min_length 0 an empty token is a valid result.
    if (token.empty() && min_length > 0) reject_found(at, expected(), describe_next(stream));
    if (token.size() < min_length) reject_found(at, expected(), quoted(token, false), "too short");
    return token;
}

void expect_blank(StrictStream& stream) {
    // Takes exactly one blank; a second one is left for the next call to judge.
    if (peek(stream) == ' ') {
        take(stream);
        return;
    }
    const TextPosition at = stream.position;
    reject_found(at, "a blank", describe_next(stream));
}

void expect_line_end(StrictStream& stream) {
    const TextPosition at = stream.position;
    const int c = peek(stream);
    if (c == '\n') {
        take(stream);
        return;
    }
    if (c == '\r' && stream.crlf_allowed) {
        // The CR is consumed before the next byte is known, but the refusal below still points at
        // the CR through at.
        take(stream);
        if (peek(stream) == '\n') {
            take(stream);
            return;
        }
        reject_found(at, "a line end (LF or CR LF)", "a carriage return without a line feed after it");
    }
    if (c == '\r') reject_found(at, "a line end (LF)", "a carriage return (CR LF line ends are not allowed)");
    reject_found(at, stream.crlf_allowed ? "a line end (LF or CR LF)" : "a line end (LF)", describe_next(stream));
}

void expect_end_of_file(StrictStream& stream) {
    // Anything left counts, even a single blank or an extra line end.
    if (peek(stream) < 0) return;
    const TextPosition at = stream.position;
    reject_found(at, "the end of the file", describe_next(stream));
}

void accept_input(StrictStream& stream) {
    // Does not return when bytes are left over, so the valid exit code is reached only at the true
    // end of the test.
    expect_end_of_file(stream);
    close_strict_stream(stream);
    detail::last_validation_message.clear();
    platform::exit_process(input_valid_exit_code);
}

void reject_input(TextPosition at, std::string_view message) {
    end_with(input_invalid_exit_code, position_text(at) + ": " + std::string(message) + "\n");
}

void reject_input(std::string_view message) { end_with(input_invalid_exit_code, std::string(message) + "\n"); }

void validator_failure(std::string_view message) {
    // Ends with an exit code of its own, so trouble with the validator or its flags is not
    // reported as an invalid test.
    end_with(validator_failure_exit_code, std::string(message) + "\n");
}

}  // namespace arbiton
