// The polygon_validator program as a judging system starts it: the test on
// standard input, testdata.yaml's flags as arguments, the verdict as the
// exit code and the fault on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/process.h"

namespace {

struct ProgramCase {
    const char* name;
    std::vector<std::string> flags;
    std::string test;
    int exit_code;
    std::string err;
};

TEST(PolygonValidatorProgram, FlagsStandardInputAndExitCodes) {
    const std::string clockwise = "4\n0 0\n0 1\n1 1\n1 0\n";
    const std::vector<ProgramCase> cases = {
        {"clockwise", {}, clockwise, 43, "the vertices are listed clockwise\n"},
        {"any_orientation_flag", {"--any-orientation"}, clockwise, 42, ""},
        {"unknown_flag", {"--simple"}, clockwise, 1, "unknown flag \"--simple\"; known flags: --any-orientation\n"},
        {"byte_26_through_a_pipe", {"--any-orientation"}, clockwise + "\x1A", 43,
         "line 6, column 1: expected the end of the file, found \"\\x1A\"\n"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::RunResult r =
            e2e::run_program(POLYGON_VALIDATOR_PROGRAM, c.flags, {.stdin_is_pipe = true, .stdin_bytes = c.test});
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
