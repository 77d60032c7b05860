// Reference solution for the orthogonal-polygon problem: every corner where
// the boundary makes a left quarter turn cuts the answer rectangle down to
// the quadrant on the left of both its edges. One pass, constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reader.h"

namespace polygon_solver {

// Fixed file names in the current directory.
inline constexpr const char* input_file_name = "input.txt";
inline constexpr const char* answer_file_name = "answer.txt";

// Start of the lower bounds: one above the smallest 32-bit value.
inline constexpr std::int32_t lowest_bound = -2147483647;
// Start of the upper bounds.
inline constexpr std::int32_t highest_bound = 2147483647;

struct Vertex {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The answer rectangle; lower bounds are only raised, upper only lowered.
struct Bounds {
  std::int32_t x_low = lowest_bound;
  std::int32_t y_low = lowest_bound;
  std::int32_t x_high = highest_bound;
  std::int32_t y_high = highest_bound;
};

// Raises x_low and y_low to a and b, lowers x_high and y_high to c and d.
// A bound left alone is passed as lowest_bound or highest_bound.
inline void tighten_bounds(Bounds& bounds, std::int32_t a, std::int32_t b, std::int32_t c,
                           std::int32_t d) {
  if (a > bounds.x_low) bounds.x_low = a;
  if (b > bounds.y_low) bounds.y_low = b;
  if (c < bounds.x_high) bounds.x_high = c;
  if (d < bounds.y_high) bounds.y_high = d;
}

// Tests the corner at cur_vertex (incoming edge from prev_vertex, outgoing
// towards next_vertex) and, on a left quarter turn, tightens two bounds.
// Defined here so that the reading loop has it inline.
inline void apply_corner_rule(Bounds& bounds, const Vertex& prev_vertex, const Vertex& cur_vertex,
                              const Vertex& next_vertex) {
  const Vertex& p = prev_vertex;
  const Vertex& q = cur_vertex;
  const Vertex& r = next_vertex;
  if (p.y == q.y && r.y > p.y && p.x < q.x) {
    // Moving towards +x, turning towards +y.
    tighten_bounds(bounds, lowest_bound, q.y, q.x, highest_bound);
  } else if (p.x == q.x && r.x < p.x && p.y < q.y) {
    // Moving towards +y, turning towards -x.
    tighten_bounds(bounds, lowest_bound, lowest_bound, q.x, q.y);
  } else if (p.y == q.y && r.y < p.y && p.x > q.x) {
    // Moving towards -x, turning towards -y.
    tighten_bounds(bounds, q.x, lowest_bound, highest_bound, q.y);
  } else if (p.x == q.x && r.x > p.x && p.y > q.y) {
    // Moving towards -y, turning towards +x.
    tighten_bounds(bounds, q.x, q.y, highest_bound, highest_bound);
  }
}

// Applies the corner rule at every inner vertex of a run of consecutive
// vertices, stored as x, y pairs: vertex j (1 to vertices - 2) with j - 1
// before it and j + 1 after it. The bounds end as those of the same calls of
// apply_corner_rule in order (for bounds from lowest_bound to highest_bound,
// as every Bounds is).
void apply_corner_rules(Bounds& bounds, const std::int32_t* coordinates, std::size_t vertices);

// Appends the answer text for the bounds: "YES" and the rectangle, or "NO"
// when it is empty; CR LF line ends.
void write_answer(const Bounds& bounds, std::string& answer);

// How a run over the input ended.
enum class SolveStatus {
  solved,          // answer holds the answer text
  read_failed,     // the input file reported a read error
  not_an_integer,  // a token is not an integer in the 32-bit range
  ends_early,      // the input ends before the announced vertices
};

struct SolveOutcome {
  SolveStatus status = SolveStatus::solved;
  std::string answer;                  // answer text when solved, else empty
  std::int64_t numbers_read = 0;       // integers read, the count included
  std::int64_t numbers_needed = 0;     // ends_early: count and coordinates announced
  std::string token;                   // not_an_integer: start of the bad token
  std::uint64_t token_length = 0;      // not_an_integer: its full length
  int error_number = 0;                // read_failed: errno
};

// Reads the vertex count and the vertices, applies the corner rule to every
// vertex with its cyclic neighbours and produces the answer. Reads nothing
// after the last vertex.
SolveOutcome solve_polygon(IntegerReader& reader);

// solve_polygon over bytes in memory.
SolveOutcome solve_polygon_bytes(std::string_view input);

// One line (without line end) describing a failed outcome, naming the file.
std::string describe_failure(const SolveOutcome& outcome, std::string_view file_name);

// The program: reads input.txt, writes answer.txt, reports problems on
// standard error. Returns the exit code: 0 on success, 1 on any failure.
int run_polygon_solver();

}  // namespace polygon_solver
