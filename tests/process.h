// Runs a program the way a judging system does: arguments, a working
// folder, no standard input; collects exit code and standard output.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exit_code = -1;      // -1: killed or did not end normally
    bool timed_out = false;
    std::string out;         // standard output bytes
    std::string err;         // standard error bytes
};

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      int timeout_seconds);

// Standard input and environment of a run, for the protocols that read the
// contestant's output from standard input.
struct RunInput {
    std::string stdin_file;       // a file as standard input ("" : /dev/null) ...
    bool stdin_is_pipe = false;   // ... or stdin_bytes written through a pipe
    std::string stdin_bytes;
    bool empty_environment = false;  // as `env -i`
};

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      int timeout_seconds, const RunInput& input);

std::string read_file(const std::string& path, bool* exists = nullptr);

// A fresh folder under the system's temporary folder.
std::string make_temp_dir();
void remove_tree(const std::string& path);

}  // namespace e2e
