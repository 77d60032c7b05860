// Writes a contestant output and a jury answer of a given size for the
// compare_checker benchmark: words of letters and digits between blank runs
// of every kind (blanks, tabs, CR LF, LF, empty lines).
//   make_pair <same|layout|last> <megabytes> <output> <answer>
//   same:   byte-identical files
//   layout: the same non-blank characters, laid out with other blanks
//   last:   identical but for the last byte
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

const char* const separators[] = {" ", "\t", "\r\n", "\n", "  ", "\r\n\r\n", " \t "};
const char word_chars[] = "abcdefghijklmnopqrstuvwxyz0123456789-.";

// Appends one word and one separator drawn from words and blanks.
void append_word(std::string& out, Rng& words, Rng& blanks) {
    const int length = 1 + static_cast<int>(words.next() % 12);
    for (int i = 0; i < length; ++i) out.push_back(word_chars[words.next() % (sizeof word_chars - 1)]);
    out += separators[blanks.next() % (sizeof separators / sizeof *separators)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_pair <same|layout|last> <megabytes> <output> <answer>\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::uint64_t target = std::strtoull(argv[2], nullptr, 10) << 20;
    std::FILE* out = std::fopen(argv[3], "wb");
    std::FILE* ans = std::fopen(argv[4], "wb");
    if (out == nullptr || ans == nullptr) return 1;
    // The same word stream for both files; the blank stream differs only in layout mode.
    Rng out_words{0x9E3779B97F4A7C15ULL}, ans_words{0x9E3779B97F4A7C15ULL};
    Rng out_blanks{0xD1B54A32D192ED03ULL}, ans_blanks{mode == "layout" ? 0x8CB92BA72F3D8DD7ULL : 0xD1B54A32D192ED03ULL};
    std::string a, b;
    std::uint64_t written = 0;
    while (written < target) {
        a.clear();
        b.clear();
        while (a.size() < (1 << 20)) {
            append_word(a, out_words, out_blanks);
            append_word(b, ans_words, ans_blanks);
        }
        written += a.size();
        if (written >= target && mode == "last") {
            // Differ at the last byte: make both files end in a word character.
            a.back() = 'x';
            b.back() = 'y';
        }
        std::fwrite(a.data(), 1, a.size(), out);
        std::fwrite(b.data(), 1, b.size(), ans);
    }
    return std::fclose(out) == 0 && std::fclose(ans) == 0 ? 0 : 1;
}
