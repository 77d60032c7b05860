// The one way the tests start a program: as a judging system runs it, with
// arguments, a working folder and no standard input (or one given), collecting
// the exit code and what it wrote. POSIX back end in process_posix.cpp, Windows
// (CreateProcess) back end in process_windows.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace e2e {

// Where the program's standard output goes.
enum class StandardOutput {
    pipe,         // collected into RunResult::out
    closed_pipe,  // a pipe whose reading end is already closed
    terminal,     // a pseudo-terminal in raw mode, collected into out (POSIX only)
};

struct RunOptions {
    std::string work_dir{};  // empty: the test's own working folder
    int timeout_seconds = 60;
    StandardOutput out = StandardOutput::pipe;
    bool replace_environment = false;   // run with exactly `environment` (empty: as `env -i`)
    std::vector<std::string> environment{};  // NAME=value entries
    // Standard input: the file stdin_file (empty: the null device), or
    // stdin_bytes written through a pipe (the protocols that read the
    // contestant's output from standard input).
    std::string stdin_file{};
    bool stdin_is_pipe = false;
    std::string stdin_bytes{};
    // A limit of the program's address space in bytes, as a judging system
    // sets one (POSIX RLIMIT_AS; 0: none; not on Windows).
    std::uint64_t address_space_limit = 0;
};

struct RunResult {
    bool started = false;    // false: the program could not be started
    int exit_code = -1;      // -1: killed or did not end normally
    bool timed_out = false;
    std::string out;         // standard output bytes
    std::string err;         // standard error bytes
};

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const RunOptions& options = {});

// The common case: a working folder and a time limit.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& work_dir, int timeout_seconds) {
    return run_program(program, args, RunOptions{.work_dir = work_dir, .timeout_seconds = timeout_seconds});
}

// Whether StandardOutput::terminal can be used here.
extern const bool terminals_supported;

// The built program `name` in folder dir (name.exe on Windows).
std::string program_path(const std::string& dir, const std::string& name);

// A path that reads as an empty file: /dev/null, NUL on Windows.
extern const char* const null_device;

std::string read_file(const std::string& path, bool* exists = nullptr);
bool write_file(const std::string& path, const std::string& bytes);

// An anonymous file open for reading and writing, deleted when closed (the C
// runtime's tmpfile on Windows puts it in the drive's root, under names that
// parallel processes pick alike).
std::FILE* temporary_file();

// A fresh folder under the system's temporary folder.
std::string make_temp_dir();
void remove_tree(const std::string& path);

}  // namespace e2e
