// Texts of the checker library: Text255, code page 866 literals, character
// sets, integer-to-text conversion and case-insensitive comparison.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace arbiton {

// A length-prefixed byte string of at most 255 bytes (code page 866).
// Every way of making one longer keeps its first 255 bytes.
struct Text255 {
    static constexpr std::size_t capacity = 255;

    std::uint8_t length = 0;
    // Only the first length bytes are ever read.
    std::array<char, capacity> bytes;

    constexpr Text255() : bytes{} {}
    // Takes the bytes as they are (no code-page conversion), cut at 255.
    constexpr explicit Text255(std::string_view raw) : bytes{} { append(raw); }
    // An empty text whose unused bytes are left as they are, for a reader
    // that fills it in bulk many times a run (zeroing them costs more than
    // reading a number).
    struct Unfilled {};
    explicit Text255(Unfilled) {}  // NOLINT(cppcoreguidelines-pro-type-member-init)

    constexpr std::size_t size() const { return length; }
    constexpr bool empty() const { return length == 0; }
    constexpr std::string_view view() const { return {bytes.data(), length}; }
    std::string str() const { return std::string(view()); }
    constexpr unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }

    constexpr void push_back(char c) {
        if (length < capacity) bytes[length++] = c;
    }
    constexpr void append(std::string_view raw) {
        for (char c : raw) {
            if (length == capacity) return;
            bytes[length++] = c;
        }
    }
    // Puts c in front; when the text is full its last byte is lost.
    constexpr void push_front(char c) {
        std::size_t keep = length < capacity ? length : capacity - 1;
        for (std::size_t i = keep; i > 0; --i) bytes[i] = bytes[i - 1];
        bytes[0] = c;
        length = static_cast<std::uint8_t>(keep + 1);
    }

    friend constexpr bool operator==(const Text255& a, const Text255& b) { return a.view() == b.view(); }
};

constexpr Text255 operator+(Text255 a, const Text255& b) {
    a.append(b.view());
    return a;
}
constexpr Text255 operator+(Text255 a, char c) {
    a.push_back(c);
    return a;
}
// A number, a bool or an enumerated value would convert to char and append
// one byte (7 becomes BEL): write numbers with int_to_text or real_to_text.
template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) && (!std::is_same_v<std::remove_cv_t<T>, char>)
Text255 operator+(Text255, T) = delete;

namespace detail {

// The upper half of code page 866 as Unicode code points (bytes 128..255).
inline constexpr std::array<char32_t, 128> cp866_upper = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Code page 866 byte of a code point; -1 when the code page has none.
constexpr int cp866_byte_of(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (std::size_t i = 0; i < cp866_upper.size(); ++i)
        if (cp866_upper[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes UTF-8 and encodes it as code page 866. Returns false on malformed
// UTF-8 or a character outside the code page (at compile time that is an error).
template <typename Sink>
constexpr bool utf8_to_cp866(std::string_view utf8, Sink&& sink) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else {
            return false;
        }
        if (extra != 0 && i + extra >= utf8.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800)) return false;  // overlong
        int byte = cp866_byte_of(cp);
        if (byte < 0) return false;
        sink(static_cast<char>(byte));
        i += extra + 1;
    }
    return true;
}

template <std::size_t N>
struct Utf8Literal {
    char chars[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
    }
};

}  // namespace detail

// "Облом"_cp866: a UTF-8 literal turned into code page 866 bytes at compile time.
template <detail::Utf8Literal S>
consteval Text255 operator""_cp866() {
    Text255 t;
    std::size_t count = 0;
    bool ok = detail::utf8_to_cp866(std::string_view(S.chars, sizeof(S.chars) - 1), [&](char c) {
        t.push_back(c);
        ++count;
    });
    if (!ok) throw "text is not expressible in code page 866";
    if (count > Text255::capacity) throw "text longer than 255 bytes";
    return t;
}

// A UTF-8 text made at run time (a name, a std::string of the checker's) as
// code page 866: a character the code page lacks, and each byte of malformed
// UTF-8, becomes "?"; cut at 255 bytes.
Text255 text_from_utf8(std::string_view utf8);

// Run-time conversions, for tests and for the console's UTF-8 rendering.
// utf8_to_cp866_string returns false when the text has no code page 866 form.
bool utf8_to_cp866_string(std::string_view utf8, std::string& out);
std::string cp866_to_utf8(std::string_view cp866);

// A set of the 256 byte values.
struct CharSet {
    std::array<std::uint64_t, 4> bits{};

    constexpr CharSet() = default;
    constexpr CharSet(std::initializer_list<unsigned char> members) {
        for (unsigned char c : members) bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    constexpr bool contains(unsigned char c) const { return (bits[c >> 6] >> (c & 63)) & 1U; }
};

inline constexpr CharSet blank_chars{9, 10, 13, 32};
inline constexpr CharSet line_end_chars{10, 13};
inline constexpr CharSet empty_chars{};

inline constexpr std::string_view digit_chars = "0123456789ABCDEF";

// Lower-cases Latin A..Z and the 32 basic Cyrillic capitals of code page 866.
constexpr unsigned char fold_case(unsigned char c) {
    if (c >= 65 && c <= 90) return static_cast<unsigned char>(c + 32);
    if (c >= 128 && c <= 143) return static_cast<unsigned char>(c + 32);
    if (c >= 144 && c <= 159) return static_cast<unsigned char>(c + 80);
    return c;
}

// 1, -1 or 0: the first count bytes compared after fold_case, as signed bytes.
std::int16_t compare_folded_bytes(const char* first, const char* second, std::uint16_t count);
// 1 when first orders after second, -1 before, 0 equal ignoring letter case.
std::int16_t compare_text(const Text255& first, const Text255& second);

// value in base (2..16), width digits at most when width > 0, filled on the
// left with pad up to width. Takes 64-bit values so that counters past the
// 32-bit range still print correctly; for 32-bit values it is the classic form.
Text255 int_to_text_padded(std::int64_t value, std::int16_t width, std::int16_t base, char pad);
// Decimal, filled with blanks; width 0 gives the plain form.
Text255 int_to_text(std::int64_t value, std::int16_t width = 0);

// A real for a message. digits >= 0: that many digits after the point
// (rounded to nearest), in exponent form when the plain one would pass 60
// characters; digits < 0: the shortest text that reads back as the same
// value. "inf", "-inf" and "nan" for those values.
Text255 real_to_text(long double value, int digits = -1);

// token between double quotes in at most room bytes: whole when it fits,
// otherwise its middle replaced by "...", so that both of its ends and the
// text written after it stay within the 255-byte limit. With room below 5
// the quoted "..." is cut to room.
// The token may be longer than a Text255 (a checker's own std::string).
Text255 quote_token(std::string_view token, std::size_t room = Text255::capacity);
inline Text255 quote_token(const Text255& token, std::size_t room = Text255::capacity) {
    return quote_token(token.view(), room);
}

}  // namespace arbiton
