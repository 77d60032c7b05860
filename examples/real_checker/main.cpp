// A trial task with a real answer: the area of a triangle (the test input
// gives its three vertices), accepted within an absolute or a relative error
// of 1e-6, the rule of the judging systems' float_tolerance.
#include "arbiton/arbiton.h"

using namespace arbiton;

int main(int argc, char** argv) {
    start_check(argc, argv);

    // The named readers end the run themselves, blaming by role: a bad or
    // missing value of the jury's fails the check and names the file; the
    // contestant's gives a presentation error (not a number, absent) or a
    // wrong answer (outside the range), naming the value and its place.
    const long double expected = read_real(jury_answer, 0, 1e18L, "площадь жюри");
    const long double got = read_real(contestant_output, 0, 1e18L, "площадь");

    constexpr long double tolerance = 1e-6L;
    if (!reals_close(expected, got, tolerance, tolerance))
        conclude(wrong_answer, reals_mismatch_comment(expected, got, tolerance, tolerance, "площадь"));
    // ok also checks that nothing but blanks is left in the output.
    conclude(ok);
}
