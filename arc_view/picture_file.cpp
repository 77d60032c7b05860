#include "picture_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace arc_view {

namespace {

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Ignores SIGPIPE while it lives: a converter that stops reading must give
// an error here, not end this program.
struct IgnoredBrokenPipe {
    struct sigaction saved {};
    IgnoredBrokenPipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved);
    }
    ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &saved, nullptr); }
    IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
    IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;
};

// Runs the converter with svg on its standard input and its standard output
// sent to standard error (this program's standard output carries the verdict).
bool run_converter(const std::string& svg, const std::string& output_path, std::string& error) {
    const std::vector<std::string> command = png_converter_command(output_path);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        error = system_error("pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[0]);
    if (spawned != 0) {
        ::close(pipe_fds[1]);
        error = command[0] + " cannot be started: " + std::strerror(spawned) +
                " (Debian: apt-get install librsvg2-bin; or write an .svg picture)";
        return false;
    }
    bool written = false;
    {
        const IgnoredBrokenPipe guard;
        written = write_all(pipe_fds[1], svg);
        ::close(pipe_fds[1]);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = system_error("waitpid");
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = command[0] + " failed (" +
                (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                   : "signal " + std::to_string(WTERMSIG(status))) +
                ")";
        return false;
    }
    if (!written) {
        error = command[0] + " did not read the whole picture";
        return false;
    }
    return true;
}

}  // namespace

bool wants_png(const std::string& path, bool asked) {
    if (asked) return true;
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".png";
}

std::vector<std::string> png_converter_command(const std::string& output_path) {
    // --output=PATH keeps a path that starts with '-' a path.
    return {"rsvg-convert", "--format=png", "--background-color=white", "--output=" + output_path};
}

bool write_picture(const std::string& svg, const std::string& path, bool png,
                   const std::vector<std::string>& protected_paths, std::string& error) {
    if (path.empty()) {
        error = "the picture file name is empty";
        return false;
    }
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists) {
        if (S_ISDIR(target.st_mode)) {
            error = path + " is a folder";
            return false;
        }
        for (const std::string& p : protected_paths) {
            struct stat other {};
            if (::stat(p.c_str(), &other) == 0 && same_file(target, other)) {
                error = path + " is the checker's file " + p + "; the picture would replace it";
                return false;
            }
        }
    }
    // A device, a pipe or a link (/dev/stdout, a FIFO, a link to the jury's
    // folder) is written through, as it is: renaming a file over it would
    // replace the device or the link itself.
    struct stat named {};
    const bool link = ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    if (link || (exists && !S_ISREG(target.st_mode))) {
        if (png) return run_converter(svg, path, error);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = system_error("cannot open " + path);
            return false;
        }
        const bool written = write_all(fd, svg);
        if (!written) error = system_error("cannot write " + path);
        ::close(fd);
        return written;
    }

    // Beside the picture, so that the final rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = system_error("cannot create a file beside " + path);
        return false;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    bool done = false;
    if (png) {
        ::close(fd);
        done = run_converter(svg, temporary, error);
        struct stat made {};
        if (done && (::stat(temporary.c_str(), &made) != 0 || made.st_size == 0)) {
            error = "the converter wrote no picture";
            done = false;
        }
    } else {
        done = write_all(fd, svg);
        if (!done) error = system_error("cannot write " + temporary);
        if (::close(fd) != 0 && done) {
            error = system_error("cannot write " + temporary);
            done = false;
        }
    }
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = system_error("cannot rename " + temporary + " to " + path);
        done = false;
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

}  // namespace arc_view
