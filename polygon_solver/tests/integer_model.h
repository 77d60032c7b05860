// A plain model of the solver's input syntax: the integers a whole input
// holds and how reading it ends, from the bytes at once. Shared by the
// reader's property test and its fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace integer_model {

// The value of one token, or nothing when it is not an integer.
inline std::optional<std::int32_t> token_value(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  std::string_view digits = token.substr(i);
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  std::size_t significant = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    if (magnitude != 0 || d != 0) ++significant;
    if (significant > (hex ? 8u : 10u)) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
  }
  if (hex) {
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

// Everything reading an input to its end finds: the integers up to the
// first token that is not one, and that token (empty when the input ends
// first, at its end or at a byte 26).
struct Reading {
  std::vector<std::int32_t> values;
  bool bad_token = false;
  std::string token;
};

inline Reading read_all(std::string_view input) {
  Reading reading;
  const std::size_t end = std::min(input.find('\x1a'), input.size());
  std::size_t i = 0;
  for (;;) {
    while (i < end && static_cast<unsigned char>(input[i]) <= 32) ++i;
    if (i == end) return reading;
    const std::size_t start = i;
    while (i < end && static_cast<unsigned char>(input[i]) > 32) ++i;
    const std::string_view token = input.substr(start, i - start);
    const std::optional<std::int32_t> value = token_value(token);
    if (!value) {
      reading.bad_token = true;
      reading.token = std::string(token);
      return reading;
    }
    reading.values.push_back(*value);
  }
}

}  // namespace integer_model
