// polygon_validator: the input validator of the orthogonal-polygon problem
// (exit 42 valid, 43 invalid with the fault on standard error). Flags:
// --any-orientation.
#include "polygon_validation.h"

int main(int argc, char** argv) {
    arbiton::start_validation(argc, argv);
    arbiton::require_known_flags({"--any-orientation"});
    polygon_validator::PolygonRules rules;
    rules.any_orientation = arbiton::has_validation_flag("--any-orientation");
    polygon_validator::validate_polygon_test(arbiton::validated_input, rules);
}
