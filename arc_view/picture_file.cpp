#include "picture_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "arbiton/files.h"

extern char** environ;

namespace arc_view {

namespace {

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Writes all bytes to the descriptor (the converter's input); false on any error.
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

// The PNG of svg, in bytes: the converter writes it to a temporary file,
// which is read back and removed.
bool render_png(const std::string& svg, std::string& png, std::string& error) {
    std::error_code ignored;
    std::string temporary = (std::filesystem::temp_directory_path(ignored) / "arc_view-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = system_error("cannot create a temporary file " + temporary);
        return false;
    }
    ::close(fd);
    bool done = run_converter(svg, temporary, error);
    if (done) {
        std::ifstream in(temporary, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = "cannot read the converter's picture " + temporary;
            done = false;
        } else if (png.empty()) {
            error = "the converter wrote no picture";
            done = false;
        }
    }
    ::unlink(temporary.c_str());
    return done;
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
    if (::stat(path.c_str(), &target) == 0) {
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
    std::string picture;
    if (png) {
        if (!render_png(svg, picture, error)) return false;
    } else {
        picture = svg;
    }
    // As the checker writes its result file: whole or not at all, and a
    // device, a pipe or a link's file written where it is.
    if (!arbiton::replace_file(path, picture)) {
        error = system_error("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace arc_view
