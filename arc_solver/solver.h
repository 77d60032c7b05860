// The program around the reader, the planarity test, the drawing and the
// answer text: input.txt in, answer.txt out.
#pragma once

#include <string>
#include <string_view>

namespace arc_solver {

// Fixed file names in the current directory.
inline constexpr const char* input_file_name = "input.txt";
inline constexpr const char* answer_file_name = "answer.txt";

// The answer for the test in input, or the problem that keeps the test from
// having one.
struct Solution {
  bool answered = false;
  std::string answer;
  std::string problem;
};
Solution solve(std::string_view input);

// The program: reads input.txt, writes answer.txt whole (or leaves it empty
// when there is no answer), reports problems on standard error. Returns the
// exit code: 0 when the answer is written, 1 otherwise.
int run_arc_solver();

}  // namespace arc_solver
