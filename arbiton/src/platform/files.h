// The file system below the library: the standard descriptors, which file a
// path names, the result file's safe replacement and reads that return what
// a pipe has. Internal to the library; one implementation per system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace arbiton::platform {

// Run first, before any file is opened: opens the null device on each of
// the standard descriptors 0, 1 and 2 that is closed, so that no file opened
// later takes one of their numbers (and receives console bytes), and makes a
// write past the file size limit fail with an error instead of ending the
// process, so that the failure is reported and nothing partial is left.
void prepare_process_files();

// A file as the system knows it, whatever path or link reaches it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool regular = false;  // an ordinary file, whose bytes a write replaces
};

// The file at path (links followed), or nothing when there is none.
std::optional<FileIdentity> file_identity(const std::string& path);

// Empties the file at path (through links) when it is a regular file;
// anything else (absent, a device, a pipe, a folder) is left alone. When it
// is the process's own standard output or error file, that descriptor then
// writes from the start of the file.
void empty_regular_file(const std::string& path);

// Makes the file at path hold exactly bytes. Where the path (after its
// links) is a regular file with one name, or does not exist, the bytes go to
// a new file beside it that is then renamed onto it, so that a reader sees
// the old file or the complete new one, never a part or a mixture. Anything
// else (a device, a pipe, a file with several names, a folder that refuses a
// new file, a path through /proc or /dev/fd) is written in place, and emptied
// again if the write fails. The process's own standard output or error file
// is written through that descriptor (POSIX), so that the bytes follow the
// console's and the console's later bytes follow them. False when it failed.
bool replace_file_contents(const std::string& path, std::string_view bytes);

// Why the last open, read or write of a file failed. The file itself
// explains it (it does not exist, is a folder, may not be read, is a loop of
// links, its name is too long: what a program that writes the file can
// cause), or the system does (too many open files, no memory, an I/O error,
// a full disk or a size limit, any other cause that says nothing about the
// file): then reason says which, in code page 866.
struct FileError {
    bool file_explains = true;
    std::string reason;
};

// Forgets the previous error, so that the next last_file_error tells about
// the call in between only (Windows keeps the system's code otherwise).
void clear_file_error();
// The error of the failed call just made (errno, and on Windows the system's
// error code behind it).
FileError last_file_error();

// Makes standard input deliver its bytes untranslated, as a file opened "rb"
// does (Windows reads it in text mode otherwise; nothing to do on POSIX).
void binary_standard_input();

// Whether the open file is a regular file (a short read is then its end).
bool is_regular_file(std::FILE* file);

// Reads up to size bytes of an unbuffered file, returning as soon as some
// are there (a pipe or a terminal does not wait for a full block): the count
// read, 0 at the end, nothing on a read error.
std::optional<std::size_t> read_available(std::FILE* file, unsigned char* buffer, std::size_t size);

}  // namespace arbiton::platform
