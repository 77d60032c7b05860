// The judging-system protocols besides the checkers' own: how each takes its
// arguments and reports a verdict. Internal to the library.
#pragma once

#include <climits>

#include "arbiton/check.h"

namespace arbiton::detail {

// Where a protocol finds its files among the arguments (1-based; output 0
// means standard input) and how many arguments it takes.
struct ArgumentLayout {
    int min_count;
    int max_count;
    int input;
    int output;
    int answer;
    int first_extra;  // the first argument handed to the checker as an extra one
    Text255 usage;
};

ArgumentLayout argument_layout(Protocol protocol);

// Keeps what the protocol needs from its arguments (the feedback folder);
// argv has at least min_count arguments.
void take_protocol_arguments(Protocol protocol, const char* const* argv);

// A verdict as conclude has settled it.
struct VerdictReport {
    Verdict verdict;    // ok, partially_correct, wrong_answer, presentation_error or judge_failure
    bool extra_output;  // a presentation error for unread output
    Text255 name;       // the result name, code page 866
    Text255 comment;    // code page 866
    double fraction;    // the points of a partially correct verdict, 0..1
};

// Reports the verdict in the protocol's form and ends the run.
[[noreturn]] void report_verdict(Protocol protocol, const VerdictReport& report);

// conclude with the points of a partially correct verdict.
[[noreturn]] void conclude_scored(Verdict verdict, const Text255& comment, double fraction);

// Code page 866 as UTF-8 with every control byte written as \xHH (the byte
// of code page 866), so that a message is one printable line; cms_safe also
// escapes the characters U+007F to U+00BF, which CMS refuses in a message.
std::string message_utf8(std::string_view cp866, bool cms_safe = false);

// The shortest decimal form that reads back as value, with ".0" on whole numbers.
std::string fraction_text(double value);

}  // namespace arbiton::detail
