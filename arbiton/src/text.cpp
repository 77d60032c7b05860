/*
 * Converts between UTF-8 and code page 866, orders texts after folding case, and writes integers
 * in bases 2 to 16. compare_text settles unequal lengths on top of compare_folded_bytes, which
 * sees only the bytes both texts have. int_to_text is the decimal, blank-padded form of
 * int_to_text_padded.
 */
#include "arbiton/text.h"

namespace arbiton {

bool utf8_to_cp866_string(std::string_view utf8, std::string& out) {
    out.clear();
    return detail::utf8_to_cp866(utf8, [&](char c) { out.push_back(c); });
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
        // Byte 0x80 is U+0410, which goes out as the two bytes D0 90; code points from 0x800 up,
        // such as the box-drawing characters, take three.
        char32_t cp = detail::cp866_upper[b - 0x80];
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
    // Only a greater prefix puts the shorter text second; on an equal prefix it comes first, so
    // "ab" orders before "abc".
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
    // Runs at least once, so zero gives one digit. A positive width also caps the digits: 12345 at
    // width 3 keeps 345. From width 0 or below, w never meets 0 and every digit is written.
    do {
        text.push_front(digit_chars[magnitude % b]);
        magnitude /= b;
        --w;
    } while (magnitude != 0 && w != 0);
    if (negative) text.push_front('-');
    // The sign takes one place of the padding: -42 at width 5 has w = 3 here and gets two pads.
    const int s = negative ? 1 : 0;
    while (w - s > 0) {
        text.push_front(pad);
        --w;
    }
    return text;
}

Text255 int_to_text(std::int64_t value, std::int16_t width) { return int_to_text_padded(value, width, 10, ' '); }

}  // namespace arbiton
