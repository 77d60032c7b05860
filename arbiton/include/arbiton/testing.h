// Hooks for running checker code inside a test or a fuzz target: the end of
// a run becomes an exception instead of the end of the process.
#pragma once

#include <string>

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

}  // namespace arbiton::testing
