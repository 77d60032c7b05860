// Compares the non-blank characters of the contestant's output one by one
// with those of the jury's answer and reports the first difference.
#pragma once

namespace compare {

// The checker's body: runs after start_check and ends in conclude.
[[noreturn]] void run_compare_check();

}  // namespace compare
