// The check run: start-up, verdicts, the result file and the exit code.
#pragma once

#include <cstdint>
#include <span>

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

// How the run speaks with the judging system: the arguments it takes, where
// the contestant's output comes from and how the verdict is reported. A
// program's protocol is fixed when it is built (arbiton_add_checker builds
// one program per protocol from the same checker); the body never sees it.
enum Protocol : std::uint8_t {
    protocol_arbiton = 0,    // input output answer [result_file]; exit codes 0-4, result file, console line
    protocol_validator = 1,  // input answer feedback_dir [flags] < output; exit 42/43, feedback files (DOMjudge, Kattis)
    protocol_exitcode = 2,   // input output answer; exit 0/1/2/3/7, one line on standard output
    protocol_cms = 3,        // input answer output; score on standard output, message on standard error (CMS)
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

// A partially correct verdict worth fraction (0 to 1) of the test's points.
// Protocols with scores report the fraction; conclude(partially_correct, ...)
// is worth 0. A fraction outside 0..1 is a failure of the check.
[[noreturn]] void conclude_partial(double fraction, const Text255& comment = Text255());

// The arguments after the ones the protocol takes (the problem package's
// validator flags, for instance); empty when there are none.
std::span<const char* const> extra_arguments();

// A reading problem on stream: the contestant's output keeps verdict, the
// other two streams become judge_failure with the file name appended.
// Inside catch_stream_failure (arbiton/stream_failure.h) the run goes on and
// the verdict and comment are handed back instead.
[[noreturn]] void stream_error(const CheckStream& stream, Verdict verdict, const Text255& message);

// Writes text to the console as it is, without a line end, whether or not a
// result file is named (the arc checker's progress dots).
void write_console(const Text255& text);

namespace detail {

// Sets the protocol of every later start_check; a program's protocol source
// calls it during static initialisation. Returns true.
bool select_protocol(Protocol protocol);
Protocol selected_protocol();

// Makes this program a checker from its start: a run that ends without a
// verdict (main returns, exit is called, start_check never ran) is then a
// failure of the check. arbiton_add_checker's programs call it during static
// initialisation, start_check for every other checker. Returns true.
bool guard_verdict();

// A read on a stream that start_check never opened: ends the run saying so.
[[noreturn]] void read_before_start_check();

}  // namespace detail

}  // namespace arbiton
