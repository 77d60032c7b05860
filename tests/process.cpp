#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

std::string read_file(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists != nullptr) *exists = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arbiton-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void remove_tree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      int timeout_seconds) {
    return run_program(program, args, work_dir, timeout_seconds, RunInput{});
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                      int timeout_seconds, const RunInput& input) {
    // A program that stops reading its standard input early must not kill the runner.
    ::signal(SIGPIPE, SIG_IGN);
    int out_pipe[2];
    int err_pipe[2];
    int in_pipe[2] = {-1, -1};
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
    if (input.stdin_is_pipe && ::pipe(in_pipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int in_fd = in_pipe[0];
        if (!input.stdin_is_pipe) in_fd = ::open(input.stdin_file.empty() ? "/dev/null" : input.stdin_file.c_str(), O_RDONLY);
        if (in_fd < 0) ::_exit(127);
        ::dup2(in_fd, 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        if (input.stdin_is_pipe) ::close(in_pipe[1]);
        if (::chdir(work_dir.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (input.empty_environment) {
            char* no_environment[] = {nullptr};
            ::execve(program.c_str(), argv.data(), no_environment);
        } else {
            ::execv(program.c_str(), argv.data());
        }
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    // Standard output, standard error and, when piped, standard input.
    pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {-1, POLLOUT, 0}};
    std::size_t written = 0;
    if (input.stdin_is_pipe) {
        ::close(in_pipe[0]);
        ::fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
        fds[2].fd = in_pipe[1];
        if (input.stdin_bytes.empty()) {
            ::close(fds[2].fd);
            fds[2].fd = -1;
        }
    }
    int open_count = 2;
    char chunk[65536];
    while (open_count > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t n = (fds[2].revents & POLLOUT) != 0
                                  ? ::write(fds[2].fd, input.stdin_bytes.data() + written, input.stdin_bytes.size() - written)
                                  : -1;
            if (n > 0) written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN) || written == input.stdin_bytes.size()) {
                ::close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            } else {
                (i == 0 ? result.out : result.err).append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

}  // namespace e2e
