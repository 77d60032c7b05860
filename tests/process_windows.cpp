// The Windows back end of the process runner: CreateProcess with pipes, a
// reading thread per pipe, a wait with a deadline.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "process.h"

namespace e2e {

const bool terminals_supported = false;
const char* const null_device = "NUL";

// Each attempt tries a new random name. _O_EXCL makes opening an existing file fail, so no other
// file is reused, and _O_TEMPORARY deletes the file when its last descriptor is closed. Returns
// null after 100 failed attempts.
std::FILE* temporary_file() {
    static std::mt19937_64 names(std::random_device{}() ^ ::GetCurrentProcessId());
    const std::string base = std::filesystem::temp_directory_path().string() + "\\arbiton-file-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = base + std::to_string(names() % 1000000000000ull);
        const int fd = ::_open(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
        if (fd < 0) continue;
        // On success the stream owns the descriptor, and fclose closes both. Only when _fdopen
        // fails must the descriptor be closed here.
        if (std::FILE* file = ::_fdopen(fd, "w+b")) return file;
        ::_close(fd);
        return nullptr;
    }
    return nullptr;
}

namespace {

// One argument quoted the way the C runtime's command-line parser reads it back.
void append_quoted(std::string& line, const std::string& arg) {
    // Backslashes alone need no quoting, so a\b passes unchanged. An empty argument must become ""
    // or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += arg;
        return;
    }
    line.push_back('"');
    // Backslashes are held back and counted, since how many to write depends on the character
    // after them. For a\"b the count is 1 at the quote, so 2 * 1 + 1 = 3 backslashes go before it,
    // giving "a\\\"b".
    std::size_t backslashes = 0;
    for (char ch : arg) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        line.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line.push_back(ch);
    }
    line.append(2 * backslashes, '\\');  // doubled before the closing quote
    line.push_back('"');
}

// The environment block: the given entries, or the current environment with
// them set on top.
std::string environment_block(const RunOptions& options) {
    std::vector<std::string> entries;
    if (!options.replace_environment) {
        if (char* current = ::GetEnvironmentStringsA()) {
            // The block is a run of NUL-terminated strings ended by an empty one. For "A=1" the
            // step is 3 + 1 = 4 bytes, onto the next entry or the final NUL.
            for (const char* p = current; *p != '\0'; p += std::strlen(p) + 1) entries.emplace_back(p);
            ::FreeEnvironmentStringsA(current);
        }
    }
    for (const std::string& entry : options.environment) {
        // The name keeps its '=', so PATH= does not match PATHEXT=.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        // Names are compared without regard to case, as Windows treats them. Removing before
        // adding also means that the later of two given entries with the same name wins.
        std::erase_if(entries, [&](const std::string& e) { return _strnicmp(e.c_str(), name.c_str(), name.size()) == 0; });
        entries.push_back(entry);
    }
    // Entries A=1 and B=2 give 4 + 4 + 1 = 9 bytes. Even with no entries the block holds one NUL,
    // so it is never an empty string, and run_program can tell an empty environment from an
    // inherited one.
    std::string block;
    for (const std::string& e : entries) block += e + '\0';
    block.push_back('\0');
    return block;
}

// Runs on its own thread until the last writing end of the pipe is closed, when ReadFile fails.
// The caller must not touch the string before joining that thread.
void read_all(HANDLE pipe, std::string* into) {
    char chunk[65536];
    DWORD n = 0;
    while (::ReadFile(pipe, chunk, sizeof chunk, &n, nullptr) != 0 && n > 0) into->append(chunk, n);
}

}  // namespace

// Starts the program with redirected standard handles, then lets up to three threads move the data
// while this one waits for the process. Pseudo-terminal runs are turned down at once.
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    RunResult result;
    if (options.out == StandardOutput::terminal) return result;
    // Handles created with this are inheritable, as the child's ends must be. The runner's own
    // ends have the flag taken off again.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
    if (::CreatePipe(&out_read, &out_write, &inherit, 0) == 0) return result;
    if (::CreatePipe(&err_read, &err_write, &inherit, 0) == 0) {
        ::CloseHandle(out_read);
        ::CloseHandle(out_write);
        return result;
    }
    // Our reading ends stay ours.
    ::SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    // With the only reading end gone, the program's writes to standard output fail. The null
    // out_read tells the later steps that there is nothing to read or close.
    if (options.out == StandardOutput::closed_pipe) {
        ::CloseHandle(out_read);
        out_read = nullptr;
    }
    // Standard input: a pipe we write stdin_bytes into, or a file (the null device by default).
    HANDLE child_in = INVALID_HANDLE_VALUE, in_write = nullptr;
    if (options.stdin_is_pipe) {
        if (::CreatePipe(&child_in, &in_write, &inherit, 0) == 0) child_in = INVALID_HANDLE_VALUE;
        else ::SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    } else {
        const char* path = options.stdin_file.empty() ? null_device : options.stdin_file.c_str();
        child_in = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::string command_line;
    append_quoted(command_line, program);
    for (const std::string& arg : args) {
        command_line.push_back(' ');
        append_quoted(command_line, arg);
    }
    // Left empty, this becomes a null pointer in CreateProcessA, and the child inherits the
    // runner's environment as it is.
    std::string environment;
    if (options.replace_environment || !options.environment.empty()) environment = environment_block(options);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    const BOOL created = ::CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                          environment.empty() ? nullptr : environment.data(),
                                          options.work_dir.empty() ? nullptr : options.work_dir.c_str(), &startup,
                                          &process);
    // Only the child holds the writing ends now: the pipes end when it does.
    ::CloseHandle(out_write);
    ::CloseHandle(err_write);
    // Once the runner's copy of the reading end is closed, a write to a program that has ended
    // fails instead of waiting for a reader.
    if (child_in != INVALID_HANDLE_VALUE) ::CloseHandle(child_in);
    // No thread has been started yet, so the remaining handles can simply be closed here.
    if (created == 0) {
        if (out_read != nullptr) ::CloseHandle(out_read);
        if (in_write != nullptr) ::CloseHandle(in_write);
        ::CloseHandle(err_read);
        return result;
    }
    result.started = true;
    ::CloseHandle(process.hThread);

    // The writer stops at the first failed write (the program stopped reading).
    std::thread in_writer;
    if (in_write != nullptr) {
        // The thread owns in_write and closes it when done, which gives the program its end of
        // file; with no bytes that happens at once. The bytes are captured by reference, so the
        // thread must be joined before this function returns.
        in_writer = std::thread([in_write, &bytes = options.stdin_bytes] {
            std::size_t done = 0;
            DWORD n = 0;
            while (done < bytes.size()) {
                const std::size_t left = bytes.size() - done;
                // Caps each write at 1 MiB, which also keeps the size within a DWORD: 2.5 MiB goes
                // out as 1, 1 and 0.5 MiB if every write is taken whole.
                const DWORD chunk = left > (1u << 20) ? (1u << 20) : static_cast<DWORD>(left);
                if (::WriteFile(in_write, bytes.data() + done, chunk, &n, nullptr) == 0 || n == 0) break;
                done += n;
            }
            ::CloseHandle(in_write);
        });
    }

    std::thread out_reader;
    // Each stream has its own reader, so a program that fills one pipe is not stuck while the
    // runner waits on the other.
    if (out_read != nullptr) out_reader = std::thread(read_all, out_read, &result.out);
    std::thread err_reader(read_all, err_read, &result.err);
    const DWORD timeout_ms = static_cast<DWORD>(options.timeout_seconds) * 1000;
    // TerminateProcess only requests the end, so the second wait makes sure the process is gone
    // before its output is gathered.
    if (::WaitForSingleObject(process.hProcess, timeout_ms) != WAIT_OBJECT_0) {
        result.timed_out = true;
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    // The readers append to result, so both must finish before it is returned. out_reader was
    // never started when standard output is a closed pipe, hence the check.
    if (out_reader.joinable()) out_reader.join();
    err_reader.join();
    if (in_writer.joinable()) in_writer.join();
    DWORD code = 0;
    // After a timeout exit_code keeps its initial value, so the 1 given to TerminateProcess is not
    // mistaken for the program's own code.
    if (!result.timed_out && ::GetExitCodeProcess(process.hProcess, &code) != 0) result.exit_code = static_cast<int>(code);
    ::CloseHandle(process.hProcess);
    // The reading ends are closed only after the joins, because the reader threads use them until
    // then.
    if (out_read != nullptr) ::CloseHandle(out_read);
    ::CloseHandle(err_read);
    return result;
}

}  // namespace e2e
