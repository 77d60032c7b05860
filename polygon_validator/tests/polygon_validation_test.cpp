// polygon_validator on tests written by hand: each rule broken once, with
// the exit code and the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbiton/testing.h"
#include "polygon_validation.h"

namespace {

// Runs the validator on a table of complete input texts and compares both the exit code and the
// whole message. Each row carries the text, the orientation rule and the expected outcome; one
// loop hands the rows to the validator in turn, so a new case needs only a new row.
struct PolygonCase {
    const char* name;
    std::string test;
    // The rows clockwise and clockwise_allowed share one text and differ only here, which turns 43
    // into 42.
    bool any_orientation;
    int exit_code;
    // Compared exactly, final newline included; empty for a valid test.
    std::string message;
};

const std::string square = "4\n0 0\n1 0\n1 1\n0 1\n";
const std::string l_shape = "6\n0 0\n10 0\n10 5\n5 5\n5 10\n0 10\n";

// Some polygons break a rule at several places, and the row pins which one is reported. In
// crossing_edges, edge 1 meets edge 4 at (2, 0) and edge 6 at (1, 0); the message names the pair
// at the smaller x. In self_touching_at_a_vertex, edges 2, 3, 6 and 7 all end at (1, 1), and the
// message names 3 and 7.
const std::vector<PolygonCase> polygon_cases = {
    {"square", square, false, 42, ""},
    {"l_shape", l_shape, false, 42, ""},
    {"plus", "12\n1 0\n2 0\n2 1\n3 1\n3 2\n2 2\n2 3\n1 3\n1 2\n0 2\n0 1\n1 1\n", false, 42, ""},
    {"extreme_coordinates", "4\n-2147483648 -2147483648\n2147483647 -2147483648\n2147483647 2147483647\n-2147483648 2147483647\n",
     false, 42, ""},
    {"started_at_a_vertical_edge", "4\n1 0\n1 1\n0 1\n0 0\n", false, 42, ""},
    {"clockwise", "4\n0 0\n0 1\n1 1\n1 0\n", false, 43, "the vertices are listed clockwise\n"},
    {"clockwise_allowed", "4\n0 0\n0 1\n1 1\n1 0\n", true, 42, ""},
    {"l_shape_clockwise", "6\n0 10\n5 10\n5 5\n10 5\n10 0\n0 0\n", false, 43, "the vertices are listed clockwise\n"},
    {"too_few_vertices", "3\n0 0\n1 0\n0 1\n", false, 43,
     "line 1, column 1: expected the vertex count (an integer in 4..2147483647), found \"3\" (out of range)\n"},
    {"coordinate_out_of_range", "4\n0 0\n2147483648 0\n1 1\n0 1\n", false, 43,
     "line 3, column 1: expected a vertex's x (an integer in -2147483648..2147483647), found \"2147483648\" (out of range)\n"},
    {"leading_zero", "4\n0 0\n1 0\n1 01\n0 1\n", false, 43,
     "line 4, column 3: expected a vertex's y (an integer in -2147483648..2147483647), found \"01\" (a leading zero)\n"},
    {"blank_too_many", "4\n0 0\n1  0\n1 1\n0 1\n", false, 43,
     "line 3, column 3: expected a vertex's y (an integer in -2147483648..2147483647), found a blank\n"},
    {"crlf", "4\r\n0 0\n1 0\n1 1\n0 1\n", false, 43,
     "line 1, column 2: expected a line end (LF), found a carriage return (CR LF line ends are not allowed)\n"},
    {"trailing_data", square + "0 0\n", false, 43, "line 6, column 1: expected the end of the file, found \"0\"\n"},
    {"byte_26_after_the_test", square + "\x1A", false, 43, "line 6, column 1: expected the end of the file, found \"\\x1A\"\n"},
    {"vertices_end_early", "6\n0 0\n1 0\n1 1\n0 1\n", false, 43,
     "line 6, column 1: expected a vertex's x (an integer in -2147483648..2147483647), found the end of the file\n"},
    {"slanted_edge", "4\n0 0\n2 0\n1 1\n0 1\n", false, 43,
     "edge 2 from vertex 2 (2, 0) to vertex 3 (1, 1) is neither horizontal nor vertical\n"},
    {"repeated_vertex", "5\n0 0\n1 0\n1 0\n1 1\n0 1\n", false, 43,
     "edge 2 from vertex 2 (1, 0) to vertex 3 (1, 0) has length 0\n"},
    {"collinear_corner", "5\n0 0\n1 0\n2 0\n2 1\n0 1\n", false, 43,
     "vertex 2 (1, 0) is no corner: edges 1 and 2 are both horizontal\n"},
    {"edge_turning_back", "5\n0 0\n2 0\n1 0\n1 1\n0 1\n", false, 43,
     "vertex 2 (2, 0) is no corner: edges 1 and 2 are both horizontal\n"},
    // Two squares meeting at the corner (1, 1), the boundary through it twice.
    {"self_touching_at_a_vertex", "8\n0 0\n1 0\n1 1\n2 1\n2 2\n1 2\n1 1\n0 1\n", false, 43,
     "edges 3 and 7 touch at (1, 1)\n"},
    // A notch from above down to the bottom edge, along it.
    {"self_touching_along_an_edge", "8\n0 0\n4 0\n4 4\n3 4\n3 0\n2 0\n2 4\n0 4\n", false, 43,
     "edges 1 and 5 overlap from (2, 0) to (3, 0)\n"},
    // An arm reaching back across the polygon's own bottom edge.
    {"crossing_edges", "8\n0 0\n4 0\n4 2\n2 2\n2 -1\n1 -1\n1 3\n0 3\n", false, 43, "edges 1 and 6 touch at (1, 0)\n"},
};

TEST(PolygonValidator, Table) {
    for (const PolygonCase& c : polygon_cases) {
        SCOPED_TRACE(c.name);
        // validate_polygon_test never returns, so its outcome is read from the run's exit code and
        // message.
        const auto run = arbiton::testing::run_validation(c.test, {}, [&] {
            polygon_validator::validate_polygon_test(arbiton::validated_input, {.any_orientation = c.any_orientation});
        });
        // EXPECT, not ASSERT: a wrong code still lets the message be compared and the remaining
        // rows run.
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.message, c.message);
    }
}

}  // namespace
