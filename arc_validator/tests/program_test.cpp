// The arc_validator program as a judging system starts it: the test on
// standard input, testdata.yaml's flags as arguments, the verdict as the
// exit code and the fault on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/validator_program.h"

namespace {

TEST(ArcValidatorProgram, FlagsStandardInputAndExitCodes) {
    const std::string loop = "2 2\n1 2\n1 1\n1 2\n";
    const std::vector<e2e::ValidatorRun> runs = {
        {"valid", {}, loop, 42, ""},
        {"simple_flag", {"--simple"}, loop, 43, "line 3, column 1: edge 2 is a loop at vertex 1\n"},
        {"unknown_flag", {"--simpel"}, loop, 1, "unknown flag \"--simpel\"; known flags: --simple\n"},
        {"byte_26_through_a_pipe", {}, loop + "\x1A", 43, "line 5, column 1: expected the end of the file, found \"\\x1A\"\n"},
    };
    e2e::expect_validator_runs(ARC_VALIDATOR_PROGRAM, runs);
}

}  // namespace
