// The check run: start-up, verdicts, the result file and the exit code.
#pragma once

#include <cstdint>

#include "arbiton/stream.h"
#include "arbiton/text.h"

namespace arbiton {

enum Verdict : std::uint8_t {
    ok = 0,
    partially_correct = 1,
    wrong_answer = 2,
    presentation_error = 3,
    judge_failure = 4,
    extra_output = 5,  // reported as a presentation error with a fixed comment
};

// The library's streams and the fourth argument, alive for the whole run.
extern CheckStream test_input;
extern CheckStream contestant_output;
extern CheckStream jury_answer;
extern Text255 result_file_path;

inline constexpr Text255 usage_text =
    "Программа должна запускаться с параметрами: <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File>]"_cp866;

// Readies the console, checks the argument count, takes the result file
// path and opens the three streams. Call it first in a checker's main.
void start_check(int argc, const char* const* argv);

// Reports the verdict (console line, result file, exit code) and ends the run.
[[noreturn]] void conclude(Verdict verdict, const Text255& comment = Text255());

// A reading problem on stream: the contestant's output keeps verdict, the
// other two streams become judge_failure with the file name appended.
// Inside catch_stream_failure (arbiton/stream_failure.h) the run goes on and
// the verdict and comment are handed back instead.
[[noreturn]] void stream_error(const CheckStream& stream, Verdict verdict, const Text255& message);

// Writes text to the console as it is, without a line end, whether or not a
// result file is named (the arc checker's progress dots).
void write_console(const Text255& text);

}  // namespace arbiton
