/*
 * Starts the check from the command line, then runs it.
 */
#include "arbiton/check.h"
#include "flow.h"

int main(int argc, char** argv) {
    arbiton::start_check(argc, argv);
    arc::run_arc_check();
}
