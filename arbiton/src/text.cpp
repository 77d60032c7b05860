/*
 * Converts text between UTF-8 and code page 866, compares it without regard to case, and formats
 * numbers and quoted tokens for messages. Results that go into a Text255 are bounded by its
 * capacity, so the functions here cut, replace or shorten rather than fail. The functions share no
 * changing state and can be called in any order.
 */
#include "arbiton/text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace arbiton {

bool utf8_to_cp866_string(std::string_view utf8, std::string& out) {
    out.clear();
    return detail::utf8_to_cp866(utf8, [&](char c) { out.push_back(c); });
}

namespace {

// The code point of the well-formed UTF-8 sequence at utf8[i], and its
// length; length 0 when the bytes there are not one (an overlong form, a
// surrogate, a stray continuation byte, a sequence cut short).
struct Decoded {
    char32_t code_point = 0;
    std::size_t length = 0;
};
Decoded decode_utf8(std::string_view utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, smallest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, smallest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, smallest = 0x10000;
    else return {};
    if (utf8.size() - i < length) return {};
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For D0
    // 9F that is 0x10, and the loop makes it 0x41F.
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 has the right shape but gives
    // 0, below the 0x800 that three bytes must reach.
    if (code_point < smallest || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return {};
    return {code_point, length};
}

}  // namespace

Text255 text_from_utf8(std::string_view utf8) {
    Text255 text;
    std::size_t i = 0;
    while (i < utf8.size() && text.size() < Text255::capacity) {
        const Decoded decoded = decode_utf8(utf8, i);
        // Only one byte is skipped, so decoding picks up again at the next possible lead byte;
        // each undecodable byte gives its own question mark, while a whole character missing from
        // code page 866 gives one.
        if (decoded.length == 0) {
            text.push_back('?');
            ++i;
            continue;
        }
        const int byte = detail::cp866_byte_of(decoded.code_point);
        text.push_back(byte < 0 ? '?' : static_cast<char>(byte));
        i += decoded.length;
    }
    return text;
}

std::string cp866_to_utf8(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char ch : cp866) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
            continue;
        }
        char32_t cp = detail::cp866_upper[b - 0x80];
        // Below 0x800 two bytes are enough; the rest of the table takes three. Both branches leave
        // the last six bits to the shared push_back below.
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::int16_t compare_folded_bytes(const char* first, const char* second, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) {
        // Signed order: every byte from 128 up orders before every byte below it.
        auto f = static_cast<std::int8_t>(fold_case(static_cast<unsigned char>(first[i])));
        auto s = static_cast<std::int8_t>(fold_case(static_cast<unsigned char>(second[i])));
        if (f > s) return 1;
        if (f < s) return -1;
    }
    return 0;
}

std::int16_t compare_text(const Text255& first, const Text255& second) {
    const std::uint16_t lf = first.length;
    const std::uint16_t ls = second.length;
    // When the shorter text is a prefix of the longer, the bytes compare equal and the shorter
    // orders first; otherwise the first difference decides.
    if (lf < ls) return compare_folded_bytes(first.bytes.data(), second.bytes.data(), lf) == 1 ? 1 : -1;
    if (lf > ls) return compare_folded_bytes(first.bytes.data(), second.bytes.data(), ls) == -1 ? -1 : 1;
    return compare_folded_bytes(first.bytes.data(), second.bytes.data(), lf);
}

Text255 int_to_text_padded(std::int64_t value, std::int16_t width, std::int16_t base, char pad) {
    // Outside the contract (base not 2..16): treat as decimal rather than
    // index past the digit table.
    if (base < 2 || base > 16) base = 10;
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, so that even the smallest value has one.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto b = static_cast<std::uint64_t>(base);
    Text255 text;
    int w = width;
    // Runs at least once, so zero gives "0". A positive width also caps the digits: 12345 with
    // width 3 gives "345". With width 0 or less w never meets zero here, so all digits are
    // written.
    do {
        text.push_front(digit_chars[magnitude % b]);
        magnitude /= b;
        --w;
    } while (magnitude != 0 && w != 0);
    if (negative) text.push_front('-');
    // The sign takes one place of the padding but is not counted against the digits: -5 with width
    // 4 gives two pads and "-5", while -123 with width 3 gives "-123". Padding goes before the
    // sign.
    const int s = negative ? 1 : 0;
    while (w - s > 0) {
        text.push_front(pad);
        --w;
    }
    return text;
}

Text255 int_to_text(std::int64_t value, std::int16_t width) { return int_to_text_padded(value, width, 10, ' '); }


Text255 real_to_text(long double value, int digits) {
    if (std::isnan(value)) return Text255(std::string_view("nan"));
    if (std::isinf(value)) return Text255(std::string_view(value < 0 ? "-inf" : "inf"));
    // The plain form of the largest extended value with 200 decimals.
    char chars[5200];
    char* const end = chars + sizeof chars;
    std::to_chars_result written{};
    // Negative digits ask for the shortest form that reads back as the same value.
    if (digits < 0) {
        written = std::to_chars(chars, end, value);
    } else {
        const int decimals = digits < 200 ? digits : 200;
        written = std::to_chars(chars, end, value, std::chars_format::fixed, decimals);
        // A fixed form over 60 characters is written again in scientific form: 1e70 with 2
        // decimals would take 74, so it becomes "1.00e+70". Even with 200 decimals that form fits
        // a Text255.
        if (written.ec != std::errc() || written.ptr - chars > 60)
            written = std::to_chars(chars, end, value, std::chars_format::scientific, decimals);
    }
    if (written.ec != std::errc()) return Text255(std::string_view("?"));
    return Text255(std::string_view(chars, static_cast<std::size_t>(written.ptr - chars)));
}

Text255 quote_token(std::string_view token, std::size_t room) {
    if (room > Text255::capacity) room = Text255::capacity;
    Text255 quoted;
    if (token.size() + 2 <= room) {
        quoted.push_back('"');
        quoted.append(token);
        quoted.push_back('"');
        return quoted;
    }
    constexpr std::string_view marks = "\"...\"";
    if (room < marks.size()) return Text255(marks.substr(0, room));
    // The head gets the odd byte: with room 10 and a longer token, 5 bytes are kept, 3 from the
    // front and 2 from the back, and the marks fill the other 5.
    const std::size_t kept = room - marks.size();
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept / 2;
    quoted.push_back('"');
    quoted.append(token.substr(0, head));
    quoted.append("...");
    quoted.append(token.substr(token.size() - tail));
    quoted.push_back('"');
    return quoted;
}

}  // namespace arbiton
