/*
 * Sets up the run from the arguments, then enters the comparison, which never returns here.
 */
#include "arbiton/check.h"
#include "compare.h"

int main(int argc, char** argv) {
    arbiton::start_check(argc, argv);
    compare::run_compare_check();
}
