/*
 * Starts the library, then judges its streams using the fast crossing pass.
 */
#include "arbiton/check.h"
#include "fast_pass/fast_pass.h"
#include "judge/flow.h"

int main(int argc, char** argv) {
    arbiton::start_check(argc, argv);
    arc::run_arc_check(arc::fast_crossing_pass);
}
