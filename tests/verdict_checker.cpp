// A checker for testing the library end to end: the jury's answer holds a
// verdict code on its first line and the comment on its second; code 1 with
// a number on the third line concludes with those partial points. The
// contestant's output is left unread, so an ok verdict tests it for data.
#include "arbiton/arbiton.h"

using namespace arbiton;

int main(int argc, char** argv) {
    start_check(argc, argv);
    const std::int32_t code = read_int32(jury_answer);
    jury_answer.read_line();
    const Text255 comment = jury_answer.at_eof() ? Text255() : jury_answer.read_line();
    if (code == partially_correct && !jury_answer.seek_eof())
        conclude_partial(static_cast<double>(read_real(jury_answer)), comment);
    conclude(static_cast<Verdict>(code), comment);
}
