// What the validation endings share with the test hooks.
#pragma once

#include <string>
#include <vector>

namespace arbiton::detail {

// The message of the last validation ending (empty after accept_input), for
// in-process tests, where standard error is not written.
extern std::string last_validation_message;

// Sets the validation flags as start_validation would from a command line.
void set_validation_flags(const std::vector<std::string>& flags);

}  // namespace arbiton::detail
