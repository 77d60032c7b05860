/*
 * Gives the library its Windows file operations through C runtime descriptors, turning to Win32
 * calls for file identity, renaming and error codes. Replacing a file's contents first asks for
 * its identity, then writes a temporary neighbour and renames it over the target, with a direct
 * overwrite as the fallback. Error reporting relies on the runtime's errno and _doserrno, so
 * clear_file_error belongs before the operation and last_file_error straight after it.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "arbiton/text.h"
#include "platform/files.h"

namespace arbiton::platform {
namespace {

// Writes all bytes to the descriptor; false on any error.
bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // _write returns its count as an int, so pieces of at most 1 GiB keep that count positive.
        // For example, 2.5 GiB goes out as 1, 1 and 0.5 GiB.
        const std::size_t chunk = bytes.size() - done < (1u << 30) ? bytes.size() - done : (1u << 30);
        const int n = ::_write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
        // Zero counts as failure too, otherwise a descriptor that accepts nothing would keep the
        // loop running forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates or truncates the file and writes the bytes; a file whose write
// failed is emptied again.
bool write_in_place(const std::string& path, std::string_view bytes) {
    const int fd = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    if (!ok) (void)::_chsize(fd, 0);
    // _close stands left of && so that the descriptor is released even after a failed write.
    ok = ::_close(fd) == 0 && ok;
    return ok;
}

}  // namespace

void prepare_process_files() {
    // A descriptor without a handle behind it gets the null device.
    for (int fd = 0; fd <= 2; ++fd) {
        // -1 marks an invalid descriptor, -2 one with no stream behind it.
        if (::_get_osfhandle(fd) != -1 && ::_get_osfhandle(fd) != -2) continue;
        const int opened = ::_open("NUL", _O_RDWR | _O_BINARY);
        // _open may hand back the very number being repaired, in which case it must stay open.
        if (opened >= 0 && opened != fd) {
            ::_dup2(opened, fd);
            ::_close(opened);
        }
    }
}

// Access 0 asks for metadata without reading or writing, and FILE_FLAG_BACKUP_SEMANTICS lets
// folders be opened as well.
std::optional<FileIdentity> file_identity(const std::string& path) {
    // The volume and file index name a file whatever path reaches it.
    const HANDLE handle = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    // Folders also report FILE_TYPE_DISK, hence the attribute test.
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, regular};
}

void empty_regular_file(const std::string& path) {
    const std::optional<FileIdentity> identity = file_identity(path);
    if (!identity || !identity->regular) return;
    const int fd = ::_open(path.c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) return;
    (void)::_chsize(fd, 0);
    ::_close(fd);
}

bool replace_file_contents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::optional<FileIdentity> identity = file_identity(path);
    // A path without an identity, such as a file not yet created, also takes the temporary route;
    // devices and folders skip it.
    if (!identity || identity->regular) {
        const std::size_t slash = path.find_last_of("/\\");
        // Staying in the target's folder keeps the rename on one volume: "out/res.txt" gives
        // "out/", a bare name gives an empty prefix.
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string temp = folder + ".arbiton-result-" + std::to_string(::GetCurrentProcessId());
        // _O_EXCL refuses an existing file of that name, which sends the write to the fallback
        // below.
        const int fd = ::_open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            bool ok = write_all(fd, bytes);
            // Closing comes before the move, since Windows would refuse to rename the file while
            // this descriptor holds it.
            ok = ::_close(fd) == 0 && ok;
            ok = ok && ::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
            if (ok) return true;
            ::_unlink(temp.c_str());
        }
    }
    return write_in_place(path, bytes);
}

// Successful calls need not reset these values, so an old error could otherwise be taken for a new
// one.
void clear_file_error() {
    errno = 0;
    _doserrno = 0;
}

// Errors tied to the path itself return a default FileError; the others carry false and a message.
FileError last_file_error() {
    const int code = errno;
    const unsigned long system_code = _doserrno;
    // The C library's own limits come without a system code.
    if (code == EMFILE) return {false, "процессу не хватает дескрипторов файлов (EMFILE)"_cp866.str()};
    if (code == ENOMEM) return {false, "не хватает памяти (ENOMEM)"_cp866.str()};
    if (system_code == 0) {
        if (code == ENOENT || code == EACCES || code == EISDIR || code == ENOTDIR || code == ENAMETOOLONG || code == EINVAL)
            return {};
        return {false, "системная ошибка "_cp866.str() + std::to_string(code)};
    }
    switch (system_code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_CANT_RESOLVE_FILENAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return {};
        case ERROR_TOO_MANY_OPEN_FILES: return {false, "процессу не хватает дескрипторов файлов (ERROR_TOO_MANY_OPEN_FILES)"_cp866.str()};
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return {false, "не хватает памяти (ERROR_NOT_ENOUGH_MEMORY)"_cp866.str()};
        case ERROR_NO_SYSTEM_RESOURCES: return {false, "системе не хватает ресурсов (ERROR_NO_SYSTEM_RESOURCES)"_cp866.str()};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return {false, "нет места на диске (ERROR_DISK_FULL)"_cp866.str()};
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_IO_DEVICE: return {false, "ошибка ввода-вывода (код Windows "_cp866.str() + std::to_string(system_code) + ")"};
        default: return {false, "системная ошибка Windows "_cp866.str() + std::to_string(system_code)};
    }
}

// Text mode would turn CR LF into LF and take Ctrl+Z as the end of input.
void binary_standard_input() { ::_setmode(::_fileno(stdin), _O_BINARY); }

bool is_regular_file(std::FILE* file) {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

// Reads the descriptor beneath the FILE, so bytes already in the stdio buffer are not seen. The
// result may be shorter than size; 0 means end of file for a nonzero size, and nullopt an error.
std::optional<std::size_t> read_available(std::FILE* file, unsigned char* buffer, std::size_t size) {
    const unsigned count = size < (1u << 30) ? static_cast<unsigned>(size) : (1u << 30);
    const int n = ::_read(::_fileno(file), buffer, count);
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
}

}  // namespace arbiton::platform
