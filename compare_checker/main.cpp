// Compares the non-blank characters of the contestant's output one by one
// with those of the jury's answer and reports the first difference.
#include <cstdint>

#include "arbiton/arbiton.h"

using namespace arbiton;

namespace {

[[noreturn]] void report_mismatch(unsigned char output_char, unsigned char answer_char, std::int64_t char_position) {
    conclude(wrong_answer, "\""_cp866 + static_cast<char>(output_char) + "\" вместо \""_cp866 +
                               static_cast<char>(answer_char) + "\" в позиции "_cp866 + int_to_text(char_position, 0));
}

[[noreturn]] void run_compare_check() {
    // A missing answer is the jury's problem, named like every other jury-file problem.
    if (!jury_answer.is_open()) stream_error(jury_answer, judge_failure, " Отсутствует файл "_cp866 + jury_answer.file_name);
    // Blank characters of the answer are skipped before the first comparison too.
    jury_answer.seek_eof();
    // 64 bits: an output of several gigabytes must not wrap the position.
    std::int64_t char_position = 1;
    for (;;) {
        if (contestant_output.seek_eof()) {
            // Only an answer without any non-blank character can already be at its end here.
            if (jury_answer.at_eof()) conclude(ok);
            conclude(wrong_answer, "Слишком короткий ответ"_cp866);
        }
        const unsigned char output_char = contestant_output.current_char();
        const unsigned char answer_char = jury_answer.current_char();
        if (output_char != answer_char) report_mismatch(output_char, answer_char, char_position);
        contestant_output.advance();
        jury_answer.advance();
        ++char_position;
        if (jury_answer.seek_eof()) {
            if (!contestant_output.seek_eof()) conclude(wrong_answer, "Слишком длинный ответ"_cp866);
            conclude(ok);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    start_check(argc, argv);
    run_compare_check();
}
