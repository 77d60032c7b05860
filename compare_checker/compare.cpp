#include <algorithm>
#include <cstdint>
#include <cstring>

#include "compare.h"

#include "arbiton/arbiton.h"

using namespace arbiton;

namespace compare {
namespace {

[[noreturn]] void report_mismatch(unsigned char output_char, unsigned char answer_char, std::int64_t char_position) {
    conclude(wrong_answer, "\""_cp866 + static_cast<char>(output_char) + "\" вместо \""_cp866 +
                               static_cast<char>(answer_char) + "\" в позиции "_cp866 + int_to_text(char_position, 0));
}

// Passes the bytes, blank or not, that are equal on both sides from the
// lookaheads on, and returns how many of them are not blank. Pairs of blanks
// are skipped as the blank skipping of the comparison would skip them, and
// pairs of equal characters are compared and counted, so this only speeds up
// the comparison: identical stretches are read block by block.
std::int64_t skip_equal_bytes() {
    std::int64_t characters = 0;
    for (;;) {
        const auto out = contestant_output.buffered_run();
        const auto ans = jury_answer.buffered_run();
        const std::size_t n = std::min(out.size(), ans.size());
        if (n == 0) return characters;
        std::size_t same = 0;
        // Whole 64-byte stretches first, then byte by byte inside the first that differs.
        while (same + 64 <= n && std::memcmp(out.data() + same, ans.data() + same, 64) == 0) same += 64;
        while (same < n && out[same] == ans[same]) ++same;
        std::int64_t blanks = 0;
        for (std::size_t i = 0; i < same; ++i) blanks += CheckStream::is_blank(out[i]);
        characters += static_cast<std::int64_t>(same) - blanks;
        contestant_output.skip_bytes(same);
        jury_answer.skip_bytes(same);
        if (same < n) return characters;
    }
}

}  // namespace

[[noreturn]] void run_compare_check() {
    // A missing answer is the jury's problem, named like every other jury-file problem.
    if (!jury_answer.is_open()) stream_error(jury_answer, judge_failure, " Отсутствует файл "_cp866 + jury_answer.file_name);
    // 64 bits: an output of several gigabytes must not wrap the position.
    std::int64_t char_position = 1;
    for (;;) {
        char_position += skip_equal_bytes();
        // The answer's blanks are skipped everywhere, before the first character too.
        const bool answer_ended = jury_answer.seek_eof();
        const bool output_ended = contestant_output.seek_eof();
        if (answer_ended && output_ended) conclude(ok);
        if (answer_ended && char_position > 1) conclude(wrong_answer, "Слишком длинный ответ"_cp866);
        if (output_ended) conclude(wrong_answer, "Слишком короткий ответ"_cp866);
        // An answer without any non-blank character meets the output here with its end mark.
        const unsigned char output_char = contestant_output.current_char();
        const unsigned char answer_char = jury_answer.current_char();
        if (output_char != answer_char) report_mismatch(output_char, answer_char, char_position);
        contestant_output.advance();
        jury_answer.advance();
        ++char_position;
    }
}

}  // namespace compare
