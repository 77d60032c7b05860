// The verdict flow of the arc checker: the contestant's YES/NO claim against
// the jury's, with the drawing read and validated on YES.
#pragma once

namespace arc {

// The checker's body, after start_check; always ends the run in conclude.
[[noreturn]] void run_arc_check();

namespace detail {
// Zeroes every table, scratch record and flag of the checker, as at the start
// of a process; for running several checks in one process (tests).
void reset_run_state();
}  // namespace detail

}  // namespace arc
