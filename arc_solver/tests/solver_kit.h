// What the arc solver's tests share: the test graphs (test_graphs.h), and the
// built arc_checker judging an answer as a contestant's output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "process.h"
#include "test_graphs.h"

namespace arc_solver::testing {

// The cycle 1, 2, ..., n and its edges.
inline std::vector<int> plain_cycle(int n) {
  std::vector<int> cycle;
  for (int v = 1; v <= n; ++v) cycle.push_back(v);
  return cycle;
}
inline Edges cycle_edges(int n) {
  Edges edges;
  for (int v = 1; v <= n; ++v) edges.emplace_back(v, v % n + 1);
  return edges;
}

struct Verdict {
  int exit_code = -1;
  std::string line;  // the console line, as the checker wrote it
};

// The built arc_checker on the test, output as the contestant's output and
// "YES" as the jury's answer.
inline Verdict judge(const std::string& input, const std::string& output) {
  const std::string dir = e2e::make_temp_dir();
  e2e::write_file(dir + "/input.txt", input);
  e2e::write_file(dir + "/output.txt", output);
  e2e::write_file(dir + "/answer.txt", "YES\r\n");
  const e2e::RunResult run =
      e2e::run_program(ARC_CHECKER_PROGRAM, {"input.txt", "output.txt", "answer.txt"}, dir, 120);
  e2e::remove_tree(dir);
  return {run.exit_code, run.out};
}

}  // namespace arc_solver::testing
