// The polygon_validator program as a judging system starts it: the test on
// standard input, testdata.yaml's flags as arguments, the verdict as the
// exit code and the fault on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/validator_program.h"

namespace {

TEST(PolygonValidatorProgram, FlagsStandardInputAndExitCodes) {
    const std::string clockwise = "4\n0 0\n0 1\n1 1\n1 0\n";
    const std::vector<e2e::ValidatorRun> runs = {
        {"clockwise", {}, clockwise, 43, "the vertices are listed clockwise\n"},
        {"any_orientation_flag", {"--any-orientation"}, clockwise, 42, ""},
        {"unknown_flag", {"--simple"}, clockwise, 1, "unknown flag \"--simple\"; known flags: --any-orientation\n"},
        {"byte_26_through_a_pipe", {"--any-orientation"}, clockwise + "\x1A", 43,
         "line 6, column 1: expected the end of the file, found \"\\x1A\"\n"},
    };
    e2e::expect_validator_runs(POLYGON_VALIDATOR_PROGRAM, runs);
}

}  // namespace
