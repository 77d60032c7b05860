// Hooks for running checker code inside a test or a fuzz target: the end of
// a run becomes an exception instead of the end of the process, and a whole
// check can be run in-process as a judging system would run the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arbiton::testing {

// Thrown where the process would have exited.
struct RunEnded {
    int exit_code;
};

// From now on: the console is captured (plain bytes, no terminal rendering)
// and every end of a run throws RunEnded.
void capture_runs();

// The console bytes written since the last call.
std::string take_console_bytes();

// How a piece of checker code run in-process came back.
struct CheckRun {
    bool ended = false;   // the run ended (conclude or an exit); false: the code returned
    int exit_code = -1;   // the exit code when it ended
    std::string console;  // the console bytes the code wrote
    bool result_exists = false;
    std::string result;   // the result file named by the fourth argument, after the run
};

// Runs body, runs being captured (capture_runs); the end of the run is
// caught. The console bytes are those written since the last take.
CheckRun run_caught(const std::function<void()>& body);

// A whole check in-process, on a fresh captured console: start_check with
// argv (argv[0] the program's name), then body, the checker's own part (for example arc::run_arc_check).
// The result file, when argv names one, is read back after the run as it is
// then; remove a stale one first.
CheckRun run_check(const std::vector<std::string>& argv, const std::function<void()>& body);

// How an input validator run in-process came back.
struct ValidationRun {
    bool ended = false;   // false: body returned without an ending
    int exit_code = -1;   // 42 valid, 43 invalid, 1 the validator's failure
    std::string message;  // what it wrote to standard error (empty when valid)
};

// An input validator in-process, runs being captured: validated_input reads
// test (kept alive by the caller), the validation flags are flags, and body
// is the validator's own part (it ends with accept_input or a rejection).
ValidationRun run_validation(std::string_view test, const std::vector<std::string>& flags,
                             const std::function<void()>& body);

}  // namespace arbiton::testing
