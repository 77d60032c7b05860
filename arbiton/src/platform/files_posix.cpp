#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include "arbiton/text.h"
#include "platform/files.h"

namespace arbiton::platform {
namespace {

// Writes all bytes to the descriptor; false on any error.
bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A link of the process file system (/dev/stdout is /proc/self/fd/1): its
// text names no path that a new file could be renamed onto ("pipe:[7]", a
// deleted file), so what it reaches is written where it is.
bool descriptor_link(const std::string& path) {
    return path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0;
}

// The path a chain of symbolic links ends at (the path itself when it is
// not a link, also when that end does not exist); nothing for a loop or a
// chain through a descriptor link.
std::optional<std::string> follow_links(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0) return current;
        if (static_cast<std::size_t>(n) == sizeof target || descriptor_link(current)) return std::nullopt;
        const std::string link(target, static_cast<std::size_t>(n));
        if (link.front() == '/') {
            current = link;
        } else {
            // A relative link is relative to the folder that holds it.
            const std::size_t slash = current.rfind('/');
            current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
        }
    }
    return std::nullopt;
}

// Writes the bytes to a new file in target's folder and renames it onto
// target; existing describes target when it exists. False (and no new file
// left) when any step failed.
bool write_beside_and_rename(const std::string& target, std::string_view bytes, const struct stat* existing) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // A short name of its own, whatever the length of the target's name.
    const std::string stem = folder + ".arbiton-result-" + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The new file takes the old one's permissions, and its owner where the
    // system allows (a judging system running the checker as another user).
    bool ok = existing == nullptr || ::fchmod(fd, existing->st_mode & 07777) == 0;
    if (ok && existing != nullptr) (void)::fchown(fd, existing->st_uid, existing->st_gid);
    ok = ok && write_all(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Creates or truncates the file and writes the bytes; a regular file whose
// write or close failed is emptied, so that no part of the bytes stays.
bool write_in_place(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool ok = write_all(fd, bytes);
    if (!ok && regular) (void)::ftruncate(fd, 0);
    // A second descriptor keeps the file reachable if the close reports a
    // failed write-back (a network file system).
    const int keep = ok && regular ? ::dup(fd) : -1;
    if (::close(fd) != 0) {
        ok = false;
        if (keep >= 0) (void)::ftruncate(keep, 0);
    }
    if (keep >= 0) ::close(keep);
    return ok;
}

// The descriptor, standard output (1) before standard error (2), that
// writes to the file at path (a judging system naming the file it collects
// them in, or /dev/stdout), or -1. A new file renamed onto it would take the
// place of the one the console still writes to, and the file opened anew
// would write at its own offset, over the console's bytes.
int own_console_descriptor(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return -1;
    for (int fd = 1; fd <= 2; ++fd) {
        struct stat open_file {};
        if (::fstat(fd, &open_file) == 0 && open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino) {
            return fd;
        }
    }
    return -1;
}

// The result through the console's own descriptor, after the console's
// bytes so far and before its line end; a regular file whose write failed
// is emptied again.
bool write_through_descriptor(int fd, std::string_view bytes) {
    if (write_all(fd, bytes)) return true;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0) (void)::lseek(fd, 0, SEEK_SET);
    return false;
}

}  // namespace

void prepare_process_files() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is fd itself.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        S_ISREG(st.st_mode)};
}

void empty_regular_file(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    (void)::truncate(path.c_str(), 0);
    // The console's own file: its descriptor writes from the start again, not
    // after a gap where the bytes before were.
    if (const int fd = own_console_descriptor(path); fd >= 0) (void)::lseek(fd, 0, SEEK_SET);
}

bool replace_file_contents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    if (const int fd = own_console_descriptor(path); fd >= 0) return write_through_descriptor(fd, bytes);
    if (const std::optional<std::string> target = follow_links(path)) {
        struct stat st {};
        const bool exists = ::lstat(target->c_str(), &st) == 0;
        // A read-only file stays refused, as it is when written in place.
        const bool replaceable = exists ? S_ISREG(st.st_mode) && st.st_nlink == 1 && ::access(target->c_str(), W_OK) == 0
                                        : errno == ENOENT;
        if (replaceable && write_beside_and_rename(*target, bytes, exists ? &st : nullptr)) return true;
    }
    return write_in_place(path, bytes);
}

void clear_file_error() { errno = 0; }

FileError last_file_error() {
    const int code = errno;
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case EACCES:
        case EPERM:
        case ELOOP:
        case ENAMETOOLONG:
        case ENXIO:
        case ENODEV:
        case EOVERFLOW:
            return {};
        case EMFILE: return {false, "процессу не хватает дескрипторов файлов (EMFILE)"_cp866.str()};
        case ENFILE: return {false, "системе не хватает дескрипторов файлов (ENFILE)"_cp866.str()};
        case ENOMEM: return {false, "не хватает памяти (ENOMEM)"_cp866.str()};
        case EIO: return {false, "ошибка ввода-вывода (EIO)"_cp866.str()};
        case ENOSPC: return {false, "нет места на диске (ENOSPC)"_cp866.str()};
        case EDQUOT: return {false, "превышена квота диска (EDQUOT)"_cp866.str()};
        case EFBIG: return {false, "превышен предельный размер файла (EFBIG)"_cp866.str()};
        default: return {false, "системная ошибка "_cp866.str() + std::to_string(code)};
    }
}

void binary_standard_input() {}

bool is_regular_file(std::FILE* file) {
    struct stat st {};
    return ::fstat(::fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::size_t> read_available(std::FILE* file, unsigned char* buffer, std::size_t size) {
    const int fd = ::fileno(file);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor in non-blocking mode: wait until bytes are there.
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return std::nullopt;
    }
}

}  // namespace arbiton::platform
