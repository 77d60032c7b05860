#include <cstdint>

#include "blocks.h"
#include "compare.h"

#include "arbiton/arbiton.h"

using namespace arbiton;

namespace compare {
namespace {

[[noreturn]] void report_mismatch(unsigned char output_char, unsigned char answer_char, std::int64_t char_position) {
    conclude(wrong_answer, "\""_cp866 + static_cast<char>(output_char) + "\" вместо \""_cp866 +
                               static_cast<char>(answer_char) + "\" в позиции "_cp866 + int_to_text(char_position, 0));
}

// Passes the bytes, blank or not, from the lookaheads on that hold the same
// non-blank characters on both sides, whatever the blanks between them, and
// returns how many characters those are. It stops before the first pair of
// differing characters and where a read block ends, so this only speeds up
// the comparison: what it passes the comparison would pass, character by
// character, and the bytes near block ends and the verdict are left to it.
std::int64_t skip_equal_bytes() {
    std::int64_t characters = 0;
    for (;;) {
        const detail::Stretch stretch =
            detail::equal_stretch(contestant_output.buffered_run(), jury_answer.buffered_run());
        if (stretch.output_bytes == 0 && stretch.answer_bytes == 0) return characters;
        characters += stretch.characters;
        contestant_output.skip_bytes(stretch.output_bytes);
        jury_answer.skip_bytes(stretch.answer_bytes);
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
