// Text255, the code page 866 converters, compare_text and the integer-to-text conversions.
#include <cmath>
#include <cstdint>
#include <string>

#include "support.h"

namespace arbiton_tests {
namespace {

using arbiton::Text255;

Text255 text(std::string_view utf8) { return Text255(cp866(utf8)); }

TEST(CompareText, Table) {
    struct Row {
        const char* first;
        const char* second;
        int expected;
    };
    const Row rows[] = {
        {"", "", 0},
        {"", "YES", -1},
        {"YES", "", 1},
        {"YES", "yes", 0},
        {"yEs", "YeS", 0},
        {"YES", "YESS", -1},  // a prefix orders first
        {"YESS", "YES", 1},
        {"NO", "YES", -1},
        {"abd", "abcd", 1},  // the common bytes decide before the lengths
        {"abcd", "abd", -1},
        {"АБВГДЕЖЗИЙКЛМНОП", "абвгдежзийклмноп", 0},
        {"РСТУФХЦЧШЩЪЫЬЭЮЯ", "рстуфхцчшщъыьэюя", 0},
        {"Ё", "ё", -1},  // not folded
        {"ё", "Ё", 1},
        {"я", "a", -1},  // every byte from 128 up orders before ASCII
        {"a", "я", 1},
        {"░", "z", -1},
        {"\x7f", "А", 1},
        {"Z", "[", 1},  // compared after folding: z (122) after [ (91)
        {"Р", "п", 1},  // р (224) after п (175)
        {"я", "Ё", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " vs " + row.second);
        EXPECT_EQ(arbiton::compare_text(text(row.first), text(row.second)), row.expected);
    }
}

TEST(CompareFoldedBytes, Table) {
    struct Row {
        std::string first;
        std::string second;
        std::uint16_t count;
        int expected;
    };
    const Row rows[] = {
        {"", "", 0, 0},
        {"xyz", "abc", 0, 0},  // a count of 0 compares nothing
        {"abX", "abY", 2, 0},  // bytes past count are not looked at
        {"abX", "abY", 3, -1},
        {"abY", "abx", 3, 1},
        {std::string("A\0b", 3), std::string("a\0a", 3), 3, 1},  // NUL is data
        {cp866("ПРИВЕТ"), cp866("привет"), 6, 0},
        {cp866("Ж"), "z", 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(arbiton::cp866_to_utf8(row.first) + " vs " + arbiton::cp866_to_utf8(row.second));
        EXPECT_EQ(arbiton::compare_folded_bytes(row.first.data(), row.second.data(), row.count), row.expected);
    }
}

TEST(IntToText, Table) {
    struct Row {
        std::int32_t value;
        std::int16_t width;
        std::int16_t base;
        char pad;
        std::string expected;
    };
    const Row rows[] = {
        {0, 0, 10, ' ', "0"},
        {-7, 0, 10, ' ', "-7"},
        {2147483647, 0, 10, ' ', "2147483647"},
        {-2147483647, 0, 10, ' ', "-2147483647"},
        {42, 5, 10, ' ', "   42"},
        {-42, 5, 10, ' ', "  -42"},
        {12345, 3, 10, ' ', "345"},  // at most width digits: the lowest ones
        {-12345, 3, 10, ' ', "-345"},
        {-42, 5, 10, '0', "00-42"},  // the fill goes in front of the sign
        {-7, 1, 10, ' ', "-7"},
        {0, 3, 10, ' ', "  0"},
        {-1, -5, 10, ' ', "-1"},  // a negative width is no width
        {255, 0, 16, '0', "FF"},
        {11259375, 0, 16, '0', "ABCDEF"},
        {5, 4, 2, '0', "0101"},
        {255, 4, 2, '0', "1111"},
        {2147483647, 0, 2, '0', std::string(31, '1')},
        {42, 254, 10, ' ', std::string(252, ' ') + "42"},
        {42, 256, 10, ' ', std::string(254, ' ') + "4"},  // each char put in front drops the 256th
        {42, 300, 10, ' ', std::string(255, ' ')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " width " + std::to_string(row.width) + " base " +
                     std::to_string(row.base));
        EXPECT_EQ(arbiton::int_to_text_padded(row.value, row.width, row.base, row.pad).str(), row.expected);
        if (row.base == 10 && row.pad == ' ') {
            EXPECT_EQ(arbiton::int_to_text(row.value, row.width).str(), row.expected);
        }
    }
}

// Outside the contract the result is the library's own choice; it must stay
// inside the digit table and give a sensible text.
TEST(IntToText, OutsideTheContractStaysInRange) {
    EXPECT_EQ(arbiton::int_to_text(-2147483647 - 1).str(), "-2147483648");
    for (std::int16_t base : {0, 1, 17, -16, 32767})
        EXPECT_EQ(arbiton::int_to_text_padded(1234, 0, base, '0').str(), "1234") << "base " << base;
}

TEST(Text255, KeepsTheFirst255BytesOfEveryConcatenation) {
    const std::string a(200, 'a');
    const std::string b(100, 'b');
    const std::string joined = (a + b).substr(0, 255);

    EXPECT_EQ(Text255(a + b).str(), joined);
    EXPECT_EQ((Text255(a) + Text255(b)).str(), joined);
    Text255 appended(a);
    appended.append(b);
    EXPECT_EQ(appended.str(), joined);

    const Text255 full(std::string(255, 'x'));
    EXPECT_EQ((full + 'y').str(), full.str());
    EXPECT_EQ((full + Text255("y")).str(), full.str());
    EXPECT_EQ(("Облом"_cp866 + full).str(), (cp866("Облом") + full.str()).substr(0, 255));

    Text255 front(std::string(254, 'x') + "z");  // full: its last byte z is lost
    front.push_front('a');
    EXPECT_EQ(front.str(), "a" + std::string(254, 'x'));
    Text255 room(std::string(254, 'x'));  // one byte free: nothing is lost
    room.push_front('a');
    EXPECT_EQ(room.str(), "a" + std::string(254, 'x'));
}

TEST(Cp866, LiteralAndRuntimeConverterAgree) {
    static_assert("Я"_cp866.size() == 1 && "Я"_cp866[0] == 159, "converted at compile time");
    EXPECT_EQ("Облом"_cp866.str(), cp866("Облом"));
    EXPECT_EQ("PE Неверный формат вывода"_cp866.str(), cp866("PE Неверный формат вывода"));

    // Code page 866 positions of a character from each region of the upper half.
    struct Row {
        const char* utf8;
        int byte;
    };
    const Row rows[] = {
        {"~", 126}, {"А", 128}, {"П", 143}, {"Р", 144}, {"Я", 159}, {"а", 160}, {"п", 175}, {"░", 176},
        {"│", 179}, {"└", 192}, {"▀", 223}, {"р", 224}, {"я", 239}, {"Ё", 240}, {"ё", 241}, {"ў", 247},
        {"°", 248}, {"№", 252}, {"■", 254}, {"\u00a0", 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.utf8);
        std::string out;
        ASSERT_TRUE(arbiton::utf8_to_cp866_string(row.utf8, out));
        EXPECT_EQ(out, std::string(1, static_cast<char>(row.byte)));
        EXPECT_EQ(arbiton::cp866_to_utf8(out), row.utf8);
    }
}

TEST(Cp866, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = arbiton::cp866_to_utf8(all);
    std::string back;
    ASSERT_TRUE(arbiton::utf8_to_cp866_string(utf8, back));
    EXPECT_EQ(back, all);
}

TEST(Cp866, TextsWithoutACodePage866FormAreRefused) {
    const char* rows[] = {
        "€", "é", "\xF0\x9F\x98\x80",  // characters the code page lacks
        "\xC3", "\xE2\x82", "\x80", "\xC0\x80", "\xE0\x80\xAF", "a\xFF",  // malformed UTF-8
    };
    for (const char* row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::string(row)));
        std::string out;
        EXPECT_FALSE(arbiton::utf8_to_cp866_string(row, out));
    }
}


// What may follow a Text255 with +: another text or one char. A number, a
// bool or an enumerated value would be converted to one char and append a
// control byte, so that does not compile.
template <typename T>
constexpr bool appendable = requires(Text255 t, T value) { t + value; };
static_assert(appendable<char> && appendable<const char> && appendable<Text255>);
static_assert(!appendable<int> && !appendable<unsigned> && !appendable<std::int64_t> && !appendable<std::uint8_t>);
static_assert(!appendable<signed char> && !appendable<short> && !appendable<bool> && !appendable<double>);
static_assert(!appendable<char8_t> && !appendable<char32_t> && !appendable<arbiton::Verdict> && !appendable<const int&>);

TEST(TextFromUtf8, Table) {
    struct Row {
        const char* what;
        std::string utf8;
        std::string cp866;  // UTF-8 of the expected code page 866 text, "?" as it is
    };
    const Row rows[] = {
        {"Russian and ASCII", "Ответ n = 5", "Ответ n = 5"},
        {"Ё, ё and pseudo-graphics", "Ёё░╬", "Ёё░╬"},
        {"a character the code page lacks", "€ и ß", "? и ?"},
        {"four-byte character", "a\xF0\x9F\x98\x80" "b", "a?b"},
        {"each byte of a malformed sequence", "a\xC3\x28\xFF\x80" "b", "a?(??b"},
        {"overlong form of /", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"sequence cut at the end", "x\xD0", "x?"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(arbiton::cp866_to_utf8(arbiton::text_from_utf8(row.utf8).view()), row.cp866);
    }
    // 300 Russian letters: 600 bytes of UTF-8, cut to the first 255 letters.
    std::string long_text;
    for (int i = 0; i < 300; ++i) long_text += "ж";
    EXPECT_EQ(arbiton::text_from_utf8(long_text).str(), std::string(255, '\xA6'));
}

TEST(RealToText, Table) {
    struct Row {
        long double value;
        int digits;
        const char* text;
    };
    const Row rows[] = {
        {0.1L, -1, "0.1"},
        {1.5L, -1, "1.5"},
        {-0.0L, -1, "-0"},
        {1e100L, -1, "1e+100"},
        {2.0L / 3, 3, "0.667"},
        {2.5L, 0, "2"},  // to nearest, ties to even
        {-1234.5678L, 2, "-1234.57"},
        {1e4000L, 3, "1.000e+4000"},  // the plain form would pass 60 characters
        {123456789012345678.0L, 1, "123456789012345678.0"},
        {1.0L / 0.0L, 2, "inf"},
        {-1.0L / 0.0L, -1, "-inf"},
        {std::nanl(""), 2, "nan"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(arbiton::real_to_text(row.value, row.digits).str(), row.text);
    }
    // The shortest form reads back as the same extended value.
    const long double third = 1.0L / 3;
    const arbiton::RealConversion back = arbiton::text_to_real(arbiton::real_to_text(third));
    EXPECT_TRUE(back.success);
    EXPECT_EQ(back.value, third);
}

TEST(QuoteToken, ShortenedInTheMiddleToTheRoom) {
    const std::string digits300 = std::string(150, '1') + std::string(150, '9');
    struct Row {
        std::string token;
        std::size_t room;
        std::string quoted;
    };
    const Row rows[] = {
        {"abc", 255, "\"abc\""},
        {"abc", 5, "\"abc\""},  // exactly fits
        {"abcd", 5, "\"...\""},
        {"abcdefgh", 8, "\"ab...h\""},  // the head takes the odd byte
        {"abcdefgh", 4, "\"..."},    // below 5: the marks cut to the room
        {"abcdefgh", 0, ""},
        {"", 2, "\"\""},
        {digits300, 255, "\"" + std::string(125, '1') + "..." + std::string(125, '9') + "\""},
        {digits300, 1000, "\"" + std::string(125, '1') + "..." + std::string(125, '9') + "\""},  // never past 255
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token.substr(0, 20) + " in " + std::to_string(row.room));
        EXPECT_EQ(arbiton::quote_token(row.token, row.room).str(), row.quoted);
    }
    // A comment that quotes a 300-byte token keeps the jury's value at its end.
    const Text255 tail = " вместо 42"_cp866;
    const Text255 comment = arbiton::quote_token(digits300, Text255::capacity - tail.size()) + tail;
    EXPECT_EQ(comment.size(), 255U);
    EXPECT_EQ(comment.view().substr(255 - tail.size()), tail.view());
    EXPECT_EQ(comment.view().substr(0, 4), "\"111");
}

}  // namespace
}  // namespace arbiton_tests
