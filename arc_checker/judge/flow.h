// The verdict flow of the arc checker: the contestant's YES/NO claim against
// the jury's, with the drawing read and validated on YES.
#pragma once

#include "arbiton/stream.h"
#include "arbiton/text.h"
#include "judge/crossing_pass.h"
#include "judge/drawing.h"
#include "judge/judgement.h"
#include "judge/problem.h"

namespace arc {

// Everything one check read, as far as it got, and its judgement.
struct ArcCheck {
    arbiton::Text255 contestant_line;
    arbiton::Text255 jury_line;
    // Whether the test and the drawing were read (on the contestant's YES;
    // the drawing only after a sound test); each reading says how far it got.
    bool problem_read = false;
    bool drawing_read = false;
    ProblemReading problem;
    DrawingReading drawing;
    Judgement judgement;
};

// The whole check on the three streams, as a value: the first lines, then
// on the contestant's YES the test, the drawing and its validation. Ends
// nothing and writes nothing to the console; conclude's own test of the
// output left unread after an ok is not part of it. The crossing pairs are
// found by pass.
ArcCheck judge_arc_check(arbiton::CheckStream& input, arbiton::CheckStream& output, arbiton::CheckStream& answer,
                         CrossingPassRoutine pass);

// The checker's body, after start_check: judges the library's three streams,
// writes the "." marks and ends the run in conclude.
[[noreturn]] void run_arc_check(CrossingPassRoutine pass);

}  // namespace arc
