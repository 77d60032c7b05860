// A validator program run as a judging system starts it: the test on
// standard input (a pipe), testdata.yaml's flags as arguments, the verdict
// as the exit code and the fault on standard error, nothing on standard
// output. The validators' program tests are tables of such runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace e2e {

struct ValidatorRun {
    const char* name;
    std::vector<std::string> flags;
    std::string test;
    int exit_code;
    std::string err;
};

inline void expect_validator_runs(const char* program, const std::vector<ValidatorRun>& runs) {
    for (const ValidatorRun& run : runs) {
        SCOPED_TRACE(run.name);
        const RunResult r = run_program(program, run.flags, {.stdin_is_pipe = true, .stdin_bytes = run.test});
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, run.exit_code);
        EXPECT_EQ(r.err, run.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace e2e
