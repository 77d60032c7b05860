// The reader of the arc problem's test: the graph and its Hamiltonian cycle,
// accepted exactly when arc_checker accepts the test.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace arc_solver {

inline constexpr int max_vertices = 100;
// Every pair of max_vertices vertices.
inline constexpr int max_edges = 4950;

// A sound test: vertices 1..vertex_count, edges 1..edge_count in the order
// listed, the cycle's vertices in cycle order.
struct Test {
  int vertex_count = 0;
  int edge_count = 0;
  std::array<std::uint8_t, max_edges + 1> edge_from{};
  std::array<std::uint8_t, max_edges + 1> edge_to{};
  std::array<std::uint8_t, max_vertices + 1> cycle_order{};  // entries 1..vertex_count
};

// What reading the test gave: the test, or the one line saying what is
// wrong with it (the file not named).
struct TestReading {
  bool sound = false;
  Test test;
  std::string problem;
};

// Reads and checks a test held in memory: numbers separated by blanks, tabs,
// CR and LF (a byte 26 ends the text), each a 16-bit integer as the
// checker's reader takes it (decimal or "$" and hexadecimal digits, at most
// 255 bytes); n in 0..100, m in 0..4950, vertex numbers in 1..n, nothing but
// blanks after the cycle, every pair of consecutive cycle vertices joined by
// exactly one listed edge, and no loop edge (which arc_checker refuses).
TestReading read_test(std::string_view bytes);

// Reads a whole file opened for binary reading; false (errno set) on a read
// error.
bool read_whole_file(std::FILE* file, std::string& bytes);

}  // namespace arc_solver
