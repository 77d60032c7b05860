#include "solver.h"

#include "answer_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace polygon_solver {

namespace detail {

void append_number(std::string& text, std::int64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

void append_number(std::string& text, std::uint64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

// Names the place of the number with the given index (1 is the count).
void append_number_role(std::string& text, std::int64_t index) {
  if (index == 1) {
    text += "the vertex count";
    return;
  }
  std::int64_t coordinate = index - 2;
  text += coordinate % 2 == 0 ? "x of vertex " : "y of vertex ";
  append_number(text, coordinate / 2 + 1);
}

// Quotes a token for a message: the bytes that would garble a terminal or
// make the quoting ambiguous are escaped, a cut token is marked.
void append_quoted_token(std::string& text, const std::string& token, std::uint64_t length) {
  static constexpr char hex[] = "0123456789ABCDEF";
  text += '"';
  for (unsigned char c : token) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 32 || c >= 127) {
      text += "\\x";
      text += hex[c >> 4];
      text += hex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  if (length > token.size()) text += "...";
  text += '"';
  if (length > token.size()) {
    text += " (";
    append_number(text, length);
    text += " bytes)";
  }
}

// Writes one line to standard error, prefixed with the program's name.
void report(const std::string& line) {
  std::string text = "polygon_solver: " + line + "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

std::string quoted(std::string_view name) {
  std::string text = "\"";
  text += name;
  text += '"';
  return text;
}

#if defined(__SSE2__)
// SSE2 compares signed 32-bit lanes but has no signed 32-bit max or min.
__m128i max_lanes(__m128i a, __m128i b) {
  const __m128i greater = _mm_cmpgt_epi32(a, b);
  return _mm_or_si128(_mm_and_si128(greater, a), _mm_andnot_si128(greater, b));
}

__m128i min_lanes(__m128i a, __m128i b) {
  const __m128i greater = _mm_cmpgt_epi32(a, b);
  return _mm_or_si128(_mm_and_si128(greater, b), _mm_andnot_si128(greater, a));
}

// value in the lanes of mask, other in the rest.
__m128i select_lanes(__m128i mask, __m128i value, __m128i other) {
  return _mm_or_si128(_mm_and_si128(mask, value), _mm_andnot_si128(mask, other));
}

struct VertexLanes {
  __m128i x;
  __m128i y;
};

// The four vertices stored as x, y pairs from coordinates on, one per lane.
VertexLanes load_vertex_lanes(const std::int32_t* coordinates) {
  const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coordinates)));
  const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coordinates + 4)));
  return {_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
          _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)))};
}
#endif

}  // namespace detail

void apply_corner_rules(Bounds& bounds, const std::int32_t* coordinates, std::size_t vertices) {
  std::size_t j = 1;  // the corner under test
#if defined(__SSE2__)
  // Four corners at a time, each bound kept per lane. The result is that of
  // the calls in order: at most one case holds at a corner, the bounds are a
  // running max and min, and a lower bound is never below lowest_bound nor
  // an upper one above highest_bound, so passing those changes nothing.
  if (j + 4 < vertices) {
    const __m128i lowest = _mm_set1_epi32(lowest_bound);
    const __m128i highest = _mm_set1_epi32(highest_bound);
    __m128i x_low = lowest;
    __m128i y_low = lowest;
    __m128i x_high = highest;
    __m128i y_high = highest;
    for (; j + 4 < vertices; j += 4) {
      const detail::VertexLanes p = detail::load_vertex_lanes(coordinates + 2 * (j - 1));
      const detail::VertexLanes q = detail::load_vertex_lanes(coordinates + 2 * j);
      const detail::VertexLanes r = detail::load_vertex_lanes(coordinates + 2 * (j + 1));
      const __m128i same_y = _mm_cmpeq_epi32(p.y, q.y);
      const __m128i same_x = _mm_cmpeq_epi32(p.x, q.x);
      const __m128i case1 = _mm_and_si128(same_y, _mm_and_si128(_mm_cmpgt_epi32(r.y, p.y), _mm_cmpgt_epi32(q.x, p.x)));
      const __m128i case2 = _mm_and_si128(same_x, _mm_and_si128(_mm_cmpgt_epi32(p.x, r.x), _mm_cmpgt_epi32(q.y, p.y)));
      const __m128i case3 = _mm_and_si128(same_y, _mm_and_si128(_mm_cmpgt_epi32(p.y, r.y), _mm_cmpgt_epi32(p.x, q.x)));
      const __m128i case4 = _mm_and_si128(same_x, _mm_and_si128(_mm_cmpgt_epi32(r.x, p.x), _mm_cmpgt_epi32(p.y, q.y)));
      x_low = detail::max_lanes(x_low, detail::select_lanes(_mm_or_si128(case3, case4), q.x, lowest));
      y_low = detail::max_lanes(y_low, detail::select_lanes(_mm_or_si128(case1, case4), q.y, lowest));
      x_high = detail::min_lanes(x_high, detail::select_lanes(_mm_or_si128(case1, case2), q.x, highest));
      y_high = detail::min_lanes(y_high, detail::select_lanes(_mm_or_si128(case2, case3), q.y, highest));
    }
    alignas(16) std::int32_t lanes[4][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), x_low);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), y_low);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), x_high);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[3]), y_high);
    for (unsigned lane = 0; lane < 4; ++lane) {
      tighten_bounds(bounds, lanes[0][lane], lanes[1][lane], lanes[2][lane], lanes[3][lane]);
    }
  }
#endif
  for (; j + 1 < vertices; ++j) {
    const std::int32_t* p = coordinates + 2 * (j - 1);
    apply_corner_rule(bounds, {p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]});
  }
}

void write_answer(const Bounds& bounds, std::string& answer) {
  if (bounds.x_low <= bounds.x_high && bounds.y_low <= bounds.y_high) {
    answer += "YES\r\n";
    detail::append_number(answer, std::int64_t{bounds.x_low});
    answer += ' ';
    detail::append_number(answer, std::int64_t{bounds.y_low});
    answer += ' ';
    detail::append_number(answer, std::int64_t{bounds.x_high});
    answer += ' ';
    detail::append_number(answer, std::int64_t{bounds.y_high});
    answer += "\r\n";
  } else {
    answer += "NO\r\n";
  }
}

SolveOutcome solve_polygon(IntegerReader& reader) {
  SolveOutcome outcome;

  // Records a read that gave no number.
  auto record_failure = [&](ReadStatus status) {
    switch (status) {
      case ReadStatus::number:
        break;
      case ReadStatus::end_of_input:
        outcome.status = SolveStatus::ends_early;
        break;
      case ReadStatus::not_an_integer:
        outcome.status = SolveStatus::not_an_integer;
        outcome.token = reader.token;
        outcome.token_length = reader.token_length;
        break;
      case ReadStatus::read_failed:
        outcome.status = SolveStatus::read_failed;
        outcome.error_number = reader.error_number;
        break;
    }
  };

  std::int32_t polygon_vertex_count = 0;
  if (const ReadStatus status = read_integer(reader, polygon_vertex_count); status != ReadStatus::number) {
    record_failure(status);
    outcome.numbers_needed = 1;
    return outcome;
  }
  outcome.numbers_read = 1;

  Bounds bounds;
  Vertex first_vertex;
  Vertex second_vertex;
  Vertex prev_vertex;
  Vertex cur_vertex;
  Vertex next_vertex;

  // The coordinates come in batches of whole vertices, never asked for past
  // the last one: a token after the last vertex is never read. The two
  // vertices before a batch are kept in front of it, so that the corners
  // across batches are tested with the batch's own.
  constexpr std::size_t batch_capacity = 1024;
  std::int32_t window[4 + batch_capacity];
  std::int32_t* const batch = window + 4;
  // 64-bit counters: the count may be the largest 32-bit value.
  std::int64_t unread = polygon_vertex_count > 0 ? 2 * std::int64_t{polygon_vertex_count} : 0;
  bool first_batch = true;
  while (unread > 0) {
    const std::size_t wanted =
        unread < std::int64_t{batch_capacity} ? static_cast<std::size_t>(unread) : batch_capacity;
    const ReadRun run = read_integers(reader, batch, wanted);
    outcome.numbers_read += static_cast<std::int64_t>(run.numbers);
    if (run.status != ReadStatus::number) {
      record_failure(run.status);
      outcome.numbers_needed = 1 + 2 * std::int64_t{polygon_vertex_count};
      return outcome;
    }
    unread -= static_cast<std::int64_t>(wanted);
    const std::size_t vertices = wanted / 2;
    const std::int32_t* run_start = window;
    std::size_t run_vertices = vertices + 2;
    if (first_batch) {
      first_batch = false;
      first_vertex = {batch[0], batch[1]};
      prev_vertex = first_vertex;
      run_start = batch;
      run_vertices = vertices;
      if (vertices == 1) break;  // the only vertex: no corner, no second vertex
      second_vertex = {batch[2], batch[3]};
    }
    apply_corner_rules(bounds, run_start, run_vertices);
    const std::int32_t* last = run_start + 2 * (run_vertices - 2);
    prev_vertex = {last[0], last[1]};
    cur_vertex = {last[2], last[3]};
    std::memmove(window, last, 4 * sizeof *last);
  }

  // Close the cycle: the last vertex, then the first.
  next_vertex = first_vertex;
  apply_corner_rule(bounds, prev_vertex, cur_vertex, next_vertex);
  prev_vertex = cur_vertex;
  cur_vertex = next_vertex;
  next_vertex = second_vertex;
  apply_corner_rule(bounds, prev_vertex, cur_vertex, next_vertex);

  write_answer(bounds, outcome.answer);
  return outcome;
}

SolveOutcome solve_polygon_bytes(std::string_view input) {
  IntegerReader reader = bytes_reader(input);
  return solve_polygon(reader);
}

std::string describe_failure(const SolveOutcome& outcome, std::string_view file_name) {
  std::string text;
  switch (outcome.status) {
    case SolveStatus::solved:
      break;
    case SolveStatus::read_failed:
      text = "cannot read input file " + detail::quoted(file_name) + ": " +
             std::strerror(outcome.error_number);
      break;
    case SolveStatus::not_an_integer:
      text = "input file " + detail::quoted(file_name) + ": number ";
      detail::append_number(text, outcome.numbers_read + 1);
      text += " (";
      detail::append_number_role(text, outcome.numbers_read + 1);
      text += ") is not a 32-bit integer: ";
      detail::append_quoted_token(text, outcome.token, outcome.token_length);
      break;
    case SolveStatus::ends_early:
      text = "input file " + detail::quoted(file_name) + " ends early: ";
      if (outcome.numbers_read == 0) {
        text += "the vertex count is missing";
      } else {
        std::int64_t coordinates = outcome.numbers_needed - 1;
        detail::append_number(text, outcome.numbers_needed - outcome.numbers_read);
        text += " of the ";
        detail::append_number(text, coordinates);
        text += " numbers of ";
        detail::append_number(text, coordinates / 2);
        text += coordinates == 2 ? " vertex are missing" : " vertices are missing";
      }
      break;
  }
  return text;
}

int run_polygon_solver() {
  prepare_process_files();
  // Both files are opened before anything is read, so a stale answer is
  // emptied whatever happens next; answer.txt is emptied only once it is
  // known not to be the input itself.
  errno = 0;
  std::FILE* input = std::fopen(input_file_name, "rb");
  int input_error = errno;
  errno = 0;
  int answer = open_answer_file(answer_file_name);
  int answer_error = errno;

  if (input != nullptr && answer >= 0 && is_same_regular_file(answer, input)) {
    detail::report("answer file " + detail::quoted(answer_file_name) + " is the input file " +
                   detail::quoted(input_file_name) + ": nothing is written");
    std::fclose(input);
    close_answer_file(answer);
    return 1;
  }
  if (answer >= 0 && !empty_answer_file(answer)) {
    answer_error = errno;
    close_answer_file(answer);
    answer = -1;
  }

  if (input == nullptr) {
    detail::report("cannot open input file " + detail::quoted(input_file_name) + ": " +
                   std::strerror(input_error));
  }
  if (answer < 0) {
    detail::report("cannot create answer file " + detail::quoted(answer_file_name) + ": " +
                   std::strerror(answer_error));
  }
  if (input == nullptr || answer < 0) {
    if (input != nullptr) std::fclose(input);
    if (answer >= 0) close_answer_file(answer);
    return 1;
  }

  // The reader does its own block buffering.
  std::setvbuf(input, nullptr, _IONBF, 0);
  SolveOutcome outcome;
  {
    IntegerReader reader = file_reader(input);
    outcome = solve_polygon(reader);
  }
  std::fclose(input);

  if (outcome.status != SolveStatus::solved) {
    detail::report(describe_failure(outcome, input_file_name));
    close_answer_file(answer);
    return 1;
  }

  int write_error = 0;
  if (!write_answer_file(answer, outcome.answer, write_error)) {
    detail::report("cannot write answer file " + detail::quoted(answer_file_name) + ": " +
                   std::strerror(write_error != 0 ? write_error : EIO));
    return 1;
  }
  return 0;
}

}  // namespace polygon_solver
