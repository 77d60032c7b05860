// The POSIX side of the platform layer.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform/platform.h"

namespace arbiton::platform {

bool is_folder(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

namespace detail {

void prepare_standard_output() {
#ifdef SIGPIPE
    // A reader that has gone away must not end the run with a signal: console
    // errors are ignored and the verdict still reaches the exit code.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

const ConsoleCalls* native_console() { return nullptr; }

namespace {

void write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

void write_stdout_bytes(std::string_view bytes) { write_all(STDOUT_FILENO, bytes); }

void write_stderr_bytes(std::string_view bytes) { write_all(STDERR_FILENO, bytes); }

}  // namespace detail
}  // namespace arbiton::platform
