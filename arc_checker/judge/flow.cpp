/*
 * Weighs the contestant's claim against the jury's and ends the run with the result. judge_claims
 * fills an ArcCheck step by step and returns at the first failure, so the record keeps what was
 * read until then. A YES from the contestant leads through the test, the drawing and
 * validate_drawing before the two claims are compared. judge_arc_check only returns the record;
 * run_arc_check prints the dots and concludes.
 */
#include "judge/flow.h"

#include <optional>

#include "arbiton/check.h"
#include "arbiton/stream_failure.h"
#include "arbiton/text.h"
#include "judge/validation.h"

namespace arc {

using arbiton::operator""_cp866;

namespace detail {

// Reads the first line of stream; a reading problem is returned as the judgement.
static std::optional<Judgement> read_first_line(arbiton::CheckStream& stream, arbiton::Text255& line) {
    const std::optional<arbiton::StreamFailure> failure =
        arbiton::catch_stream_failure([&] { line = stream.read_line(); });
    if (failure) return reading_failure(*failure);
    return std::nullopt;
}

// The claims and, on YES, the drawing: the judgement of the check.
static Judgement judge_claims(arbiton::CheckStream& input, arbiton::CheckStream& output, arbiton::CheckStream& answer,
                              CrossingPassRoutine pass, ArcCheck& check) {
    using arbiton::compare_text;
    // The contestant's line first, so that an empty output is reported before a bad answer.
    if (auto failure = read_first_line(output, check.contestant_line)) return *failure;
    if (auto failure = read_first_line(answer, check.jury_line)) return *failure;

    Judgement judgement;
    if (compare_text(check.contestant_line, "YES"_cp866) == 0) {
        // Set before the reading, so the flag is true even when the reading fails; the failure and
        // counters in the reading tell how far it got.
        check.problem_read = true;
        check.problem = read_problem_input(input);
        if (check.problem.failure) return *check.problem.failure;
        check.drawing_read = true;
        check.drawing = read_drawing(output, check.problem.problem);
        if (check.drawing.failure) return *check.drawing.failure;
        judgement = validate_drawing(check.problem.problem, check.drawing.drawing, pass);
        if (judgement.verdict != arbiton::ok) return judgement;
        // Reached only with a valid drawing, which refutes the jury's NO. Three fields are
        // overwritten in place, so the dots of the crossing pass survive.
        if (compare_text(check.jury_line, "NO"_cp866) == 0) {
            judgement.verdict = arbiton::judge_failure;
            judgement.comment = "Он нашёл решение!"_cp866;
            judgement.fault = Fault::solution_for_no_test;
            return judgement;
        }
    }
    // A contestant's NO against a jury's YES ends here as "NO вместо YES", with neither test nor
    // drawing read.
    if (compare_text(check.jury_line, check.contestant_line) != 0) {
        judgement.verdict = arbiton::wrong_answer;
        judgement.comment = check.contestant_line + " вместо "_cp866 + check.jury_line;
        judgement.fault = Fault::claim_differs;
        return judgement;
    }
    if (compare_text(check.jury_line, "NO"_cp866) == 0) judgement.comment = "No solution"_cp866;
    return judgement;
}

// Writes count "." marks, a block of up to 255 at a time.
static void write_dots(int count) {
    arbiton::Text255 block;
    while (block.size() < arbiton::Text255::capacity) block.push_back('.');
    for (int left = count; left > 0; left -= static_cast<int>(block.size())) {
        // Only the last block is shortened, and the loop then subtracts that shorter length: 600
        // marks go out as 255, 255 and 90.
        if (left < static_cast<int>(block.size())) block.length = static_cast<std::uint8_t>(left);
        arbiton::write_console(block);
    }
}

}  // namespace detail

ArcCheck judge_arc_check(arbiton::CheckStream& input, arbiton::CheckStream& output, arbiton::CheckStream& answer,
                         CrossingPassRoutine pass) {
    ArcCheck check;
    check.judgement = detail::judge_claims(input, output, answer, pass, check);
    return check;
}

void run_arc_check(CrossingPassRoutine pass) {
    const ArcCheck check =
        judge_arc_check(arbiton::test_input, arbiton::contestant_output, arbiton::jury_answer, pass);
    // The dots must go out first, because conclude ends the run.
    detail::write_dots(check.judgement.dots);
    arbiton::conclude(check.judgement.verdict, check.judgement.comment);
}

}  // namespace arc
