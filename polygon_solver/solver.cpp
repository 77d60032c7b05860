#include "solver.h"

#include "answer_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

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

}  // namespace detail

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
  // the last one: a token after the last vertex is never read.
  constexpr std::size_t batch_capacity = 1024;
  std::int32_t batch[batch_capacity];
  // 64-bit counters: the count may be the largest 32-bit value.
  std::int64_t unread = polygon_vertex_count > 0 ? 2 * std::int64_t{polygon_vertex_count} : 0;
  std::int64_t i = 0;  // vertices taken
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
    for (std::size_t k = 0; k < wanted; k += 2) {
      next_vertex.x = batch[k];
      next_vertex.y = batch[k + 1];
      ++i;
      if (i == 1) {
        first_vertex = next_vertex;
        prev_vertex = next_vertex;
      } else if (i == 2) {
        second_vertex = next_vertex;
        cur_vertex = next_vertex;
      } else {
        apply_corner_rule(bounds, prev_vertex, cur_vertex, next_vertex);
        prev_vertex = cur_vertex;
        cur_vertex = next_vertex;
      }
    }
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
