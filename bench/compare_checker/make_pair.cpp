// Writes a contestant output and a jury answer of a given size for the
// compare_checker benchmark, in one of several shapes:
//   dense:  short numbers (1 to 5 digits) separated by single blanks, the
//           common shape of a large output
//   words:  long words (20 to 80 letters and digits) separated by single blanks
//   blanks: short numbers between long runs of blanks, tabs and line ends
//   mixed:  words of 1 to 12 characters between blank runs of every kind
// and one of three pairings:
//   same:   byte-identical files
//   layout: the same non-blank characters with other blanks: for dense and
//           words the answer one token per line with CR LF and the output on
//           one line; for blanks and mixed other runs of blanks
//   last:   identical but for the last byte
//
//   make_pair <dense|words|blanks|mixed> <same|layout|last> <megabytes> <output> <answer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Rng {
    std::uint64_t s;
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s);
    }
};

enum class Shape { dense, words, blanks, mixed };

const char* const mixed_separators[] = {" ", "\t", "\r\n", "\n", "  ", "\r\n\r\n", " \t "};
const char word_chars[] = "abcdefghijklmnopqrstuvwxyz0123456789-.";

void append_token(std::string& out, Shape shape, Rng& words) {
    switch (shape) {
        case Shape::dense:
        case Shape::blanks: {
            const std::uint32_t digits = 1 + words.next() % 5;
            out.push_back(static_cast<char>('1' + words.next() % 9));
            for (std::uint32_t i = 1; i < digits; ++i) out.push_back(static_cast<char>('0' + words.next() % 10));
            break;
        }
        case Shape::words:
        case Shape::mixed: {
            const std::uint32_t length = shape == Shape::words ? 20 + words.next() % 61 : 1 + words.next() % 12;
            for (std::uint32_t i = 0; i < length; ++i) out.push_back(word_chars[words.next() % (sizeof word_chars - 1)]);
            break;
        }
    }
}

// The blanks after a token; one_per_line: the answer's layout of dense and words.
void append_separator(std::string& out, Shape shape, Rng& blanks, bool one_per_line) {
    if (one_per_line) {
        out += "\r\n";
        return;
    }
    switch (shape) {
        case Shape::dense:
        case Shape::words:
            out.push_back(' ');
            break;
        case Shape::blanks: {
            const std::uint32_t length = 8 + blanks.next() % 57;
            for (std::uint32_t i = 0; i < length; ++i) out.push_back(" \t \r\n "[blanks.next() % 6]);
            break;
        }
        case Shape::mixed:
            out += mixed_separators[blanks.next() % (sizeof mixed_separators / sizeof *mixed_separators)];
            break;
    }
}

bool parse_shape(const std::string& name, Shape& shape) {
    if (name == "dense") shape = Shape::dense;
    else if (name == "words") shape = Shape::words;
    else if (name == "blanks") shape = Shape::blanks;
    else if (name == "mixed") shape = Shape::mixed;
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Shape shape{};
    const std::string mode = argc == 6 ? argv[2] : "";
    if (argc != 6 || !parse_shape(argv[1], shape) || (mode != "same" && mode != "layout" && mode != "last")) {
        std::fprintf(stderr, "usage: make_pair <dense|words|blanks|mixed> <same|layout|last> <megabytes> <output> <answer>\n");
        return 2;
    }
    const std::uint64_t target = std::strtoull(argv[3], nullptr, 10) << 20;
    std::FILE* out = std::fopen(argv[4], "wb");
    std::FILE* ans = std::fopen(argv[5], "wb");
    if (out == nullptr || ans == nullptr) return 1;
    const bool layout = mode == "layout";
    const bool answer_per_line = layout && (shape == Shape::dense || shape == Shape::words);
    // The same token stream for both files; the blank streams differ only in layout mode.
    Rng out_words{0x9E3779B97F4A7C15ULL}, ans_words{0x9E3779B97F4A7C15ULL};
    Rng out_blanks{0xD1B54A32D192ED03ULL}, ans_blanks{layout ? 0x8CB92BA72F3D8DD7ULL : 0xD1B54A32D192ED03ULL};
    std::string a, b;
    std::uint64_t written = 0;
    while (written < target) {
        a.clear();
        b.clear();
        while (a.size() < (1 << 20)) {
            append_token(a, shape, out_words);
            append_separator(a, shape, out_blanks, false);
            append_token(b, shape, ans_words);
            append_separator(b, shape, ans_blanks, answer_per_line);
        }
        written += a.size();
        if (written >= target && mode == "last") {
            // Differ at the last byte: make both files end in a token character.
            a.back() = 'x';
            b.back() = 'y';
        }
        std::fwrite(a.data(), 1, a.size(), out);
        std::fwrite(b.data(), 1, b.size(), ans);
    }
    return std::fclose(out) == 0 && std::fclose(ans) == 0 ? 0 : 1;
}
