// The arc checker's own judgement of three files, and the view of what it
// read and found.
#pragma once

#include <string>

#include "arbiton/check.h"
#include "judge/flow.h"
#include "view.h"

namespace arc_view {

struct CheckedView {
    // The verdict as the checker reports it: ok becomes the extra-output
    // verdict when the output holds more than blanks after what was read.
    arbiton::Verdict verdict = arbiton::ok;
    arbiton::Text255 comment;
    // The bytes arc_checker writes to a console that is not a terminal, run
    // without a result file: the "." marks, then the verdict line.
    std::string console;
    View view;
    // What the checker read and judged, for a second opinion on it.
    arc::ArcCheck check;
};

// Judges the three files as arc_checker does (a missing or unreadable file
// gives the checker's verdict for it) and builds the view; file names go to
// the caption as given.
CheckedView check_files(const std::string& input_path, const std::string& output_path, const std::string& answer_path);

// The view of a check already made: the test and drawing as far as they
// were read, the fault with the crossing test's points, the caption.
View view_of_check(const arc::ArcCheck& check, arbiton::Verdict verdict, const arbiton::Text255& comment,
                   const Caption& names);

}  // namespace arc_view
