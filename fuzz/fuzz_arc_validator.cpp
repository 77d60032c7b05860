// arc_validator on arbitrary tests against the rules of
// arc_validator/tests/arc_rules_model.h (the ones its property test uses):
// the exit code is 42 exactly when the model finds the test valid.
//
// Input layout: byte 0, bit 0: --simple; the rest is the test.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "arbiton/testing.h"
#include "arc_rules_model.h"
#include "arc_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const bool simple = (data[0] & 1) != 0;
    const std::string test(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto run = arbiton::testing::run_validation(test, {}, [&] {
        arc_validator::validate_arc_test(arbiton::validated_input, {.simple = simple});
    });
    const int expected = arc_rules_model::valid_test(test, simple) ? 42 : 43;
    if (run.exit_code != expected) {
        std::fprintf(stderr, "fuzz_arc_validator: exit code %d, the rules say %d (%s)\n", run.exit_code, expected,
                     run.message.c_str());
        std::abort();
    }
    return 0;
}
