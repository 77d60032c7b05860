#include "solver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "answer.h"
#include "arbiton/files.h"
#include "drawing.h"
#include "planarity.h"
#include "test_reader.h"

namespace arc_solver {

namespace {

// Writes one line to standard error, prefixed with the program's name.
void report(const std::string& line) {
  const std::string text = "arc_solver: " + line + "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// A run without an answer leaves answer.txt empty, so that a stale answer of
// another test is never taken for this test's.
void empty_answer() { arbiton::replace_file(answer_file_name, ""); }

}  // namespace

Solution solve(std::string_view input) {
  Solution solution;
  const TestReading reading = read_test(input);
  if (!reading.sound) {
    solution.problem = reading.problem;
    return solution;
  }
  const Embedding embedding = embed(reading.test);
  solution.answered = true;
  solution.answer = embedding.planar ? yes_answer(draw(reading.test, embedding)) : no_answer();
  return solution;
}

int run_arc_solver() {
  arbiton::prepare_process_files();
  // The answer replaces a file beside the input; when the two names reach
  // one file, writing the answer would destroy the test.
  if (arbiton::same_file(answer_file_name, input_file_name)) {
    report("answer file " + quoted(answer_file_name) + " is the input file " + quoted(input_file_name) +
           ": nothing is written");
    return 1;
  }
  // An earlier answer goes first, so that a run killed part way leaves no
  // answer rather than another test's.
  empty_answer();
  errno = 0;
  std::FILE* input = std::fopen(input_file_name, "rb");
  if (input == nullptr) {
    report("cannot open input file " + quoted(input_file_name) + ": " + std::strerror(errno));
    empty_answer();
    return 1;
  }
  std::string bytes;
  errno = 0;
  const bool read = read_whole_file(input, bytes);
  const int read_error = errno;
  std::fclose(input);
  if (!read) {
    report("cannot read input file " + quoted(input_file_name) + ": " + std::strerror(read_error != 0 ? read_error : EIO));
    empty_answer();
    return 1;
  }

  const Solution solution = solve(bytes);
  if (!solution.answered) {
    report("input file " + quoted(input_file_name) + ": " + solution.problem + "; no answer is written");
    empty_answer();
    return 1;
  }
  errno = 0;
  if (!arbiton::replace_file(answer_file_name, solution.answer)) {
    const int write_error = errno;
    report("cannot write answer file " + quoted(answer_file_name) + ": " +
           std::strerror(write_error != 0 ? write_error : EIO));
    empty_answer();
    return 1;
  }
  return 0;
}

}  // namespace arc_solver
