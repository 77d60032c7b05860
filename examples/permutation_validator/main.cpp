// The input validator of the permutation task (examples/permutation_checker):
// a test is n, 4 <= n <= 200000, alone on its line, and nothing else. The
// checker reads the same n with the same range, blaming the jury for a bad
// one; the validator keeps such a test out of the package in the first place.
#include "arbiton/validation.h"

using namespace arbiton;

int main(int argc, char** argv) {
    // The task has no variants: any flag in testdata.yaml is a mistake.
    start_validation(argc, argv);
    require_known_flags({});

    StrictStream& in = validated_input;
    // One canonical decimal integer (no "+", no leading zero), then LF.
    expect_integer(in, 4, 200000, "n");
    expect_line_end(in);
    // Nothing may follow; exit code 42.
    accept_input(in);
}
