/*
 * Wraps descriptor calls so that an answer replaces a file's old content, and a regular file is
 * cut back to zero length when writing fails. A file from open_answer_file keeps its content until
 * empty_answer_file runs, so is_same_regular_file has to be asked in between. write_answer_file
 * and close_answer_file both give up the descriptor, so a caller uses one of them, once.
 */
#include "answer_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace polygon_solver {

namespace detail {

#ifdef _WIN32
// Binary mode keeps the answer's CR LF as it is; text mode would write CR CR LF.
constexpr int write_only_flags = _O_WRONLY | _O_CREAT | _O_BINARY;
const char* const null_device = "NUL";
// A standard descriptor with no stream behind it gives -2 instead of -1.
bool is_closed(int fd) { return ::_get_osfhandle(fd) == -1 || ::_get_osfhandle(fd) == -2; }
bool truncate_descriptor(int fd) { return ::_chsize(fd, 0) == 0; }
#else
constexpr int write_only_flags = O_WRONLY | O_CREAT | O_CLOEXEC;
const char* const null_device = "/dev/null";
bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }
bool truncate_descriptor(int fd) { return ::ftruncate(fd, 0) == 0; }
#endif

bool is_regular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == S_IFREG;
}

// Device and file number of an open file; on Windows the volume and the
// file index, since the stat numbers there are not a file's identity.
bool identity(int fd, unsigned long long& device, unsigned long long& file) {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &info) == 0) return false;
  device = info.dwVolumeSerialNumber;
  file = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
#else
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  device = static_cast<unsigned long long>(st.st_dev);
  file = static_cast<unsigned long long>(st.st_ino);
#endif
  return true;
}

// Writes all bytes; false (errno set) on any error.
bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4
  // with 6 left.
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace detail

void prepare_process_files() {
  // Ascending order matters: with 0 and 2 closed, 0 is filled first, so the open for 2 cannot land
  // on 0.
  for (int fd = 0; fd <= 2; ++fd) {
    if (!detail::is_closed(fd)) continue;
    // The lowest free number is fd itself.
    const int opened = ::open(detail::null_device, O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int open_answer_file(const char* name) { return ::open(name, detail::write_only_flags, 0666); }

bool is_same_regular_file(int answer_fd, std::FILE* input) {
  const int input_fd = ::fileno(input);
  unsigned long long answer_device = 0, answer_file = 0, input_device = 0, input_file = 0;
  // The regular-file test keeps one terminal or null device used for both from counting as a
  // clash.
  return detail::is_regular(answer_fd) && detail::identity(answer_fd, answer_device, answer_file) &&
         detail::identity(input_fd, input_device, input_file) && answer_device == input_device &&
         answer_file == input_file;
}

bool empty_answer_file(int answer_fd) {
  // A pipe or device has nothing to empty and counts as success.
  return !detail::is_regular(answer_fd) || detail::truncate_descriptor(answer_fd);
}

bool write_answer_file(int answer_fd, const std::string& answer, int& error_number) {
  const bool regular = detail::is_regular(answer_fd);
  bool ok = detail::write_all(answer_fd, answer);
  if (!ok) {
    // Saved first, since the truncation below may change errno.
    error_number = errno;
    if (regular) detail::truncate_descriptor(answer_fd);
  }
  // A second descriptor keeps the file reachable in case the close reports
  // a failed write-back (a network file system).
  const int keep = ok && regular ? ::dup(answer_fd) : -1;
  // Closes after a failed write too, but then keeps the write's error number.
  if (::close(answer_fd) != 0 && ok) {
    ok = false;
    error_number = errno;
    if (keep >= 0) detail::truncate_descriptor(keep);
  }
  if (keep >= 0) ::close(keep);
  return ok;
}

void close_answer_file(int answer_fd) { ::close(answer_fd); }

}  // namespace polygon_solver
