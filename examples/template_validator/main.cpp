// A template for a new input validator: the test is a count n (1 to 1000)
// on its first line and then n numbers of -10^9..10^9 on one line,
// separated by single blanks. Copy this folder, rename the program in
// CMakeLists.txt, and write the test's layout and rules.
#include <cstdint>
#include <string>

#include "arbiton/validation.h"

using namespace arbiton;

int main(int argc, char** argv) {
    // Flags come from testdata.yaml's input_validator_flags; this one takes
    // "--distinct" (the numbers must differ) and nothing else.
    start_validation(argc, argv);
    require_known_flags({"--distinct"});
    const bool distinct = has_validation_flag("--distinct");

    StrictStream& in = validated_input;
    // Each reader returns the value or ends the run with exit code 43 and a
    // message naming what it expected, what it found, and where.
    const std::int64_t n = expect_integer(in, 1, 1000, "n");
    expect_line_end(in);
    std::int64_t previous = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        if (i > 1) expect_blank(in);
        const TextPosition at = strict_position(in);
        const std::int64_t value = expect_integer(in, -1000000000, 1000000000, "a number");
        // A rule of the problem's own, named at the place of the fault.
        if (distinct && i > 1 && value <= previous)
            reject_input(at, "number " + std::to_string(i) + " is not above the one before it");
        previous = value;
    }
    expect_line_end(in);
    // Nothing may follow; exit code 42.
    accept_input(in);
}
