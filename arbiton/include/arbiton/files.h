// Writing a whole file as one step, the way the library writes its result
// file: for the programs around a checker (a viewer's picture, a report).
#pragma once

#include <string>
#include <string_view>

namespace arbiton {

// Makes the file at path hold exactly bytes. A regular file with one name
// (after its links), or a path where no file is, gets a new file beside it,
// renamed onto it when complete: a reader sees the old file or the whole new
// one, never a part, and a replaced file keeps its permissions. A device, a
// pipe, a file with several names, or a path through /proc or /dev/fd is
// written in place; the process's own standard output or error file through
// its descriptor, after what was written there before. False when it failed
// (errno then tells why, where the system sets it).
bool replace_file(const std::string& path, std::string_view bytes);

// For a program of its own beside the checkers (start_check does this for a
// checker): run first, before any file is opened. Each closed standard
// descriptor (0, 1, 2) gets the null device, so that no file opened later
// takes its number and receives console bytes, and a write past the file
// size limit fails with an error instead of ending the process part way.
void prepare_process_files();

// Whether the two paths reach one existing file, whatever names or links
// lead to it: a program that reads one and then replaces the other would
// destroy what it read.
bool same_file(const std::string& a, const std::string& b);

}  // namespace arbiton
