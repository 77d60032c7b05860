// The solver's own file handling around answer.txt: the standard
// descriptors, the answer file opened without emptying it until it is known
// not to be the input, and the answer written whole or not at all.
#pragma once

#include <cstdio>
#include <string>

namespace polygon_solver {

// Run first, before any file is opened: each closed standard descriptor
// (0, 1, 2) gets the null device, so that answer.txt never takes number 2
// and receives the error messages; a write past the file size limit fails
// with an error instead of ending the process part way.
void prepare_process_files();

// Opens (or creates) the answer file for writing without emptying it: its
// descriptor, or -1 with errno set.
int open_answer_file(const char* name);

// Whether the open answer file and the open input are one regular file
// (the same file whatever names or links reach it).
bool is_same_regular_file(int answer_fd, std::FILE* input);

// Empties the open answer file when it is a regular file; false (errno set)
// when that failed.
bool empty_answer_file(int answer_fd);

// Writes the answer, then closes the file. When any write or the close
// fails, the file is emptied again and error_number is set: it never keeps
// a part of the answer.
bool write_answer_file(int answer_fd, const std::string& answer, int& error_number);

// Closes the answer file (after a failure; it is already empty).
void close_answer_file(int answer_fd);

}  // namespace polygon_solver
