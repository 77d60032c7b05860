// arc_validator: the input validator of the graph-drawing problem (exit 42
// valid, 43 invalid with the fault on standard error). Flags: --simple.
#include "arc_validation.h"

int main(int argc, char** argv) {
    arbiton::start_validation(argc, argv);
    arbiton::require_known_flags({"--simple"});
    arc_validator::ArcTestRules rules;
    rules.simple = arbiton::has_validation_flag("--simple");
    arc_validator::validate_arc_test(arbiton::validated_input, rules);
}
