// The POSIX back end of the process runner: fork and exec, pipes or a
// pseudo-terminal, poll with a deadline.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "process.h"

namespace e2e {

const bool terminals_supported = true;
const char* const null_device = "/dev/null";

std::FILE* temporary_file() { return std::tmpfile(); }

namespace {

// The pointers borrow the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged. The closing null pointer is what exec uses to find the end of the list.
std::vector<char*> c_strings(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: the standard files set up, then the program; never returns.
[[noreturn]] void exec_child(const std::string& program, const std::vector<std::string>& args,
                             const RunOptions& options, int in_fd, int out_fd, int err_fd) {
    // A negative in_fd means no pipe was made. The file is opened before the chdir below, so a
    // relative stdin_file is resolved in the runner's folder, while a relative program path is
    // resolved in work_dir.
    if (in_fd < 0) in_fd = ::open(options.stdin_file.empty() ? null_device : options.stdin_file.c_str(), O_RDONLY);
    // Exit code 126 marks a failed setup step and 127 a failed exec. _exit leaves out the exit
    // handlers and stdio buffers that the fork copied from the runner.
    if (in_fd < 0 || ::dup2(in_fd, 0) < 0) ::_exit(126);
    // A negative out_fd leaves descriptor 1 alone, because forkpty has already put it on the
    // terminal.
    if (out_fd >= 0 && ::dup2(out_fd, 1) < 0) ::_exit(126);
    if (err_fd >= 0 && ::dup2(err_fd, 2) < 0) ::_exit(126);
    if (!options.work_dir.empty() && ::chdir(options.work_dir.c_str()) != 0) ::_exit(126);
    // Zero means no limit. The limit is set before exec because it carries over into the program.
    if (options.address_space_limit != 0) {
        const rlimit limit{options.address_space_limit, options.address_space_limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    // By convention argv[0] is the program itself: program "p" with args {"a"} gives p, a, null.
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv = c_strings(argv_strings);
    if (options.replace_environment) {
        std::vector<char*> envp = c_strings(options.environment);
        ::execve(program.c_str(), argv.data(), envp.data());
    } else {
        // putenv keeps the pointer rather than a copy, which works because options stays alive
        // until exec replaces the process.
        for (const std::string& entry : options.environment) ::putenv(const_cast<char*>(entry.c_str()));
        ::execv(program.c_str(), argv.data());
    }
    ::_exit(127);
}

}  // namespace

// Runs the program to its end or to the deadline, collecting both output streams. started is set
// once the fork succeeds, so a program that cannot be executed still counts as started and shows
// up as exit code 127.
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    RunResult result;
    // A program that stops reading its standard input early must not kill the runner.
    ::signal(SIGPIPE, SIG_IGN);
    // reading[0] collects standard output, reading[1] standard error.
    int reading[2] = {-1, -1};
    int child_out = -1;
    int err_pipe[2];
    int in_pipe[2] = {-1, -1};
    if (::pipe(err_pipe) != 0) return result;
    if (options.stdin_is_pipe && ::pipe(in_pipe) != 0) return result;
    pid_t pid = -1;
    // Only standard output goes through the terminal. exec_child then puts standard input on a
    // pipe or file and standard error on its own pipe, so result.err stays separate from
    // result.out.
    if (options.out == StandardOutput::terminal) {
        termios raw{};
        ::cfmakeraw(&raw);  // no line-end translation: the bytes arrive as written
        int master = -1;
        pid = ::forkpty(&master, nullptr, &raw, nullptr);
        if (pid == 0) exec_child(program, args, options, in_pipe[0], -1, err_pipe[1]);
        reading[0] = master;
    } else {
        int out_pipe[2];
        if (::pipe(out_pipe) != 0) return result;
        pid = ::fork();
        if (pid == 0) {
            ::close(err_pipe[0]);
            ::close(out_pipe[0]);
            // If the child kept this copy of the writing end, its own standard input would never
            // reach end of file.
            if (in_pipe[1] >= 0) ::close(in_pipe[1]);
            exec_child(program, args, options, in_pipe[0], out_pipe[1], err_pipe[1]);
        }
        child_out = out_pipe[1];
        // With no reading end left, the program's writes to standard output fail. reading[0] stays
        // -1, which the loop below skips.
        if (options.out == StandardOutput::closed_pipe) ::close(out_pipe[0]);
        else reading[0] = out_pipe[0];
    }
    // The runner must drop its copies of the child's ends: while a writing end is open here, reads
    // never report end of file and the loop would last until the deadline.
    if (child_out >= 0) ::close(child_out);
    ::close(err_pipe[1]);
    if (in_pipe[0] >= 0) ::close(in_pipe[0]);
    reading[1] = err_pipe[0];
    if (pid < 0) {
        for (int fd : {reading[0], reading[1], in_pipe[1]})
            if (fd >= 0) ::close(fd);
        return result;
    }
    result.started = true;

    // One fixed point on the steady clock covers all the polls together, and changes to the wall
    // clock do not move it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    // Standard output, standard error and, when piped, standard input.
    pollfd fds[3] = {{reading[0], POLLIN, 0}, {reading[1], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
    std::size_t written = 0;
    // Standard input is written without blocking. A blocked write here, while the program is
    // itself blocked on a full output pipe, would leave both waiting for each other.
    if (fds[2].fd >= 0) {
        ::fcntl(fds[2].fd, F_SETFL, O_NONBLOCK);
        if (options.stdin_bytes.empty()) {
            ::close(fds[2].fd);
            // poll ignores negative descriptors and clears their revents, so -1 marks a finished
            // stream throughout the loop.
            fds[2].fd = -1;
        }
    }
    // Standard input is not counted: the loop ends when the output streams end, even if some input
    // was never taken.
    int open_count = (reading[0] >= 0) + (reading[1] >= 0);
    char chunk[65536];
    while (open_count > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // An interrupted poll is retried with the remaining time worked out afresh. A poll that
        // runs out of time returns 0, and the next round sees the deadline passed.
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const std::string& bytes = options.stdin_bytes;
            const ssize_t n = (fds[2].revents & POLLOUT) != 0
                                  ? ::write(fds[2].fd, bytes.data() + written, bytes.size() - written)
                                  : -1;
            if (n > 0) written += static_cast<std::size_t>(n);
            // Writes may be partial: if the first takes 65536 of 100000 bytes, the next starts at
            // offset 65536 with 34464 left. EAGAIN only means try later; closing after the last
            // byte gives the program its end of file.
            if ((n < 0 && errno != EAGAIN) || written == bytes.size()) {
                ::close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP can arrive without POLLIN once the writers are gone. Ignoring it would make
            // poll return at once forever, with the stream never closed.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {  // a pseudo-terminal reads EIO once the program has ended
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            } else {
                (i == 0 ? result.out : result.err).append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    // Closes what the loop left open: the outputs after a timeout, or input the program did not
    // take.
    for (pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal, including the SIGKILL above, leaves exit_code at its initial
    // value.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

}  // namespace e2e
