// arc_validator on tests written by hand: each rule broken once, with the
// exit code and the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbiton/testing.h"
#include "arc_validation.h"

namespace {

// One row of the table. Rows fill the fields by position, so a new or moved field means changing
// each row.
struct ArcCase {
    // Shown by SCOPED_TRACE when an expectation fails, so it should be unique for the failing row
    // to be found.
    const char* name;
    // The whole input byte for byte, line ends included, because the layout itself is under test.
    std::string test;
    // Passed on as the validator's simple option. Rows with equal bytes but different values here,
    // such as loop_allowed and loop_simple, show what the option alone decides.
    bool simple;
    // 42 for an accepted test, 43 for a rejected one.
    int exit_code;
    // The full expected message with its final line feed, or empty for an accepted test.
    std::string message;
};

// The square 1-2-3-4 with the diagonal 1-3.
const std::string square = "4 5\n1 2\n2 3\n3 4\n4 1\n1 3\n1 2 3 4\n";

// Must stay below square: both are initialised at run time in order of definition, and several
// rows copy or extend that string. A fault is reported where reading first goes wrong, which may
// be away from the real mistake. In edges_end_early the count promises 3 edges but only 2 are
// given, so the cycle line "1 2 3" is read as edge 3, and the blank at column 4 stands where the
// line should end.
const std::vector<ArcCase> arc_cases = {
    {"square", square, false, 42, ""},
    {"square_simple", square, true, 42, ""},
    {"no_vertices", "0 0\n\n", false, 42, ""},
    {"two_vertices_one_edge", "2 1\n2 1\n1 2\n", false, 42, ""},
    {"cycle_edge_listed_backwards", "3 3\n2 1\n3 2\n1 3\n1 2 3\n", false, 42, ""},
    {"byte_26_after_the_test", square + "\x1A", false, 43, "line 8, column 1: expected the end of the file, found \"\\x1A\"\n"},
    {"trailing_line", square + "5\n", false, 43, "line 8, column 1: expected the end of the file, found \"5\"\n"},
    {"trailing_blank", "2 1\n1 2\n1 2 \n", false, 43, "line 3, column 4: expected a line end (LF), found a blank\n"},
    {"empty_line_at_the_end", "2 1\n1 2\n1 2\n\n", false, 43, "line 4, column 1: expected the end of the file, found a line end\n"},
    {"blank_too_many", "2 1\n1  2\n1 2\n", false, 43,
     "line 2, column 3: expected edge 1's second end (an integer in 1..2), found a blank\n"},
    {"crlf", "2 1\r\n1 2\n1 2\n", false, 43,
     "line 1, column 4: expected a line end (LF), found a carriage return (CR LF line ends are not allowed)\n"},
    {"leading_zero", "2 1\n1 02\n1 2\n", false, 43,
     "line 2, column 3: expected edge 1's second end (an integer in 1..2), found \"02\" (a leading zero)\n"},
    {"plus_sign", "2 1\n1 2\n+1 2\n", false, 43,
     "line 3, column 1: expected cycle vertex 1 (an integer in 1..2), found \"+1\" (not a number)\n"},
    {"vertex_count_out_of_range", "101 0\n", false, 43,
     "line 1, column 1: expected n, the vertex count (an integer in 0..100), found \"101\" (out of range)\n"},
    {"edge_count_out_of_range", "100 4951\n", false, 43,
     "line 1, column 5: expected m, the edge count (an integer in 0..4950), found \"4951\" (out of range)\n"},
    {"edges_without_vertices", "0 1\n", false, 43,
     "line 1, column 3: expected m, the edge count (an integer in 0..0), found \"1\" (out of range)\n"},
    {"vertex_number_out_of_range", "2 1\n1 3\n1 2\n", false, 43,
     "line 2, column 3: expected edge 1's second end (an integer in 1..2), found \"3\" (out of range)\n"},
    {"edges_end_early", "3 3\n1 2\n2 3\n1 2 3\n", false, 43,
     "line 4, column 4: expected a line end (LF), found a blank\n"},
    {"cycle_on_two_lines", "2 1\n1 2\n1\n2\n", false, 43,
     "line 3, column 2: expected a blank, found a line end\n"},
    {"cycle_vertex_repeated", "3 3\n1 2\n2 3\n3 1\n1 2 1\n", false, 43,
     "line 5, column 5: vertex 1 is at cycle places 1 and 3, so some vertex is missing from the cycle\n"},
    {"closing_cycle_edge_missing", "4 3\n1 2\n2 3\n3 4\n1 2 3 4\n", false, 43,
     "no edge joins cycle places 4 and 1 (vertices 4 and 1)\n"},
    {"cycle_along_a_non_edge", "4 4\n1 2\n2 3\n3 4\n4 1\n1 3 2 4\n", false, 43,
     "no edge joins cycle places 1 and 2 (vertices 1 and 3)\n"},
    {"cycle_edge_listed_twice", "3 4\n1 2\n2 3\n3 1\n2 1\n1 2 3\n", false, 43,
     "edges 1 and 4 both join cycle places 1 and 2 (vertices 1 and 2)\n"},
    {"two_vertices_edge_listed_twice", "2 2\n1 2\n2 1\n1 2\n", false, 43,
     "edges 1 and 2 both join cycle places 2 and 1 (vertices 2 and 1)\n"},
    {"single_vertex", "1 1\n1 1\n1\n", false, 43,
     "a single vertex has no Hamiltonian cycle: a loop at it counts twice, any other edge never\n"},
    {"loop_allowed", "3 4\n1 2\n2 3\n3 1\n2 2\n1 2 3\n", false, 42, ""},
    {"loop_simple", "3 4\n1 2\n2 3\n3 1\n2 2\n1 2 3\n", true, 43, "line 5, column 1: edge 4 is a loop at vertex 2\n"},
    {"chord_twice_allowed", "4 6\n1 2\n2 3\n3 4\n4 1\n1 3\n3 1\n1 2 3 4\n", false, 42, ""},
    {"chord_twice_simple", "4 6\n1 2\n2 3\n3 4\n4 1\n1 3\n3 1\n1 2 3 4\n", true, 43,
     "line 7, column 1: edge 6 joins vertices 3 and 1 again, as edge 5 does\n"},
};

// Runs each row on its own and compares both results exactly, so rewording a validator message
// means updating the rows that quote it.
TEST(ArcValidator, Table) {
    for (const ArcCase& c : arc_cases) {
        SCOPED_TRACE(c.name);
        // The lambda reads arbiton::validated_input and not c.test, so the validator has to be
        // called from inside run_validation, which is given the bytes.
        const auto run = arbiton::testing::run_validation(c.test, {}, [&] {
            arc_validator::validate_arc_test(arbiton::validated_input, {.simple = c.simple});
        });
        // EXPECT and not ASSERT, so one failing row still lets its message and the later rows be
        // checked.
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.message, c.message);
    }
}

}  // namespace
