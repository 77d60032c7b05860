// polygon_validator on arbitrary tests against the definitions of
// polygon_validator/tests/polygon_model.h (the ones its property test uses).
//
// Input layout: byte 0, bit 0: --any-orientation; bit 1 clear: the rest is
// the test as it is; bit 1 set: the rest, two bytes a corner, gives the x
// and y (0..15) of a closed alternating walk (x1,y1), (x2,y1), (x2,y2), ...,
// written as a test, so that most inputs are orthogonal polygons, many of
// them touching themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arbiton/testing.h"
#include "polygon_model.h"
#include "polygon_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return -1;
    const bool any = (data[0] & 1) != 0;
    std::string test;
    if ((data[0] & 2) == 0) {
        test.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        const std::size_t corners = (size - 1) / 2;
        if (corners < 2 || corners > 400) return -1;
        std::vector<polygon_validator::Vertex> v;
        for (std::size_t i = 0; i < corners; ++i) {
            const std::int32_t x = data[1 + 2 * i] & 15, y = data[2 + 2 * i] & 15;
            const std::int32_t next_x = data[1 + 2 * ((i + 1) % corners)] & 15;
            v.push_back({x, y});
            v.push_back({next_x, y});
        }
        test = std::to_string(v.size()) + "\n";
        for (const auto& p : v) test += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    const auto run = arbiton::testing::run_validation(test, {}, [&] {
        polygon_validator::validate_polygon_test(arbiton::validated_input, {.any_orientation = any});
    });
    // Which tests the definitions judge: the lenient reading is not theirs,
    // so a test is judged only when it is canonical, as the validator reads it.
    std::vector<polygon_validator::Vertex> vertices;
    bool canonical = true;
    {
        std::size_t pos = 0;
        long long n = -1;
        int used = 0;
        if (std::sscanf(test.c_str(), "%lld%n", &n, &used) != 1 || n < 4 || n > 100000) canonical = false;
        pos = static_cast<std::size_t>(used);
        for (long long i = 0; canonical && i < n; ++i) {
            long long x = 0, y = 0;
            if (std::sscanf(test.c_str() + pos, "%lld%lld%n", &x, &y, &used) != 2 || x < INT32_MIN || x > INT32_MAX ||
                y < INT32_MIN || y > INT32_MAX) {
                canonical = false;
                break;
            }
            pos += static_cast<std::size_t>(used);
            vertices.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
        if (canonical) {
            std::string written = std::to_string(n) + "\n";
            for (const auto& p : vertices) written += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
            canonical = written == test;
        }
    }
    const int expected = canonical && polygon_model::valid_polygon(vertices, any) ? 42 : 43;
    if (run.exit_code != expected) {
        std::fprintf(stderr, "fuzz_polygon_validator: exit code %d, the definitions say %d (%s)\n", run.exit_code,
                     expected, run.message.c_str());
        std::abort();
    }
    return 0;
}
