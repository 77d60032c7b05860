// For the benchmarks only: the arc checker with every pair handed to the
// pair test in order by the literal pass, beside the real one.
#include "arbiton/check.h"
#include "judge/flow.h"
#include "judge/validation.h"

int main(int argc, char** argv) {
    arbiton::start_check(argc, argv);
    arc::run_arc_check(arc::literal_crossing_pass);
}
