// A template for a new checker: the contestant must print the jury's number.
// Copy this folder, rename the program in CMakeLists.txt, and write the check.
#include "arbiton/arbiton.h"

using namespace arbiton;

int main(int argc, char** argv) {
    // Checks the command line and opens the three files; may end the run.
    start_check(argc, argv);

    // Readers end the run themselves on a bad token: a presentation error in
    // the contestant's output, a failure of the check in the jury's files.
    const std::int32_t expected = read_int32(jury_answer);
    const std::int32_t got = read_int32(contestant_output);

    if (got != expected)
        conclude(wrong_answer, int_to_text(got, 0) + " вместо "_cp866 + int_to_text(expected, 0));
    // ok also checks that nothing but blanks is left in the output.
    conclude(ok);
}
