// Writes tests of the graph-drawing problem together with a contestant's
// drawing: a planar graph with a Hamiltonian cycle, the cycle's vertices on a
// circle, its chords drawn as straight segments and as circular arcs on both
// sides of the circle, optionally with exactly one fault that the checker must
// report. Standalone: it shares no code with the checker it feeds.
#pragma once

#include <cstdint>
#include <string>

namespace arc_gen {

enum class Fault {
    none,                 // a valid drawing
    crossing,             // exactly one pair of edges crosses
    middle_point,         // exactly one middle point is not halfway between its ends
    coincident_vertices,  // exactly one pair of vertices shares a position
};

struct GeneratorOptions {
    int vertices = 10;  // n, 2..100
    int edges = 20;     // m: 1 for n = 2, otherwise n..4950
    std::uint64_t seed = 1;
    Fault fault = Fault::none;
};

// The checker's verdict on the drawing when the jury answers "YES".
struct ExpectedVerdict {
    bool accepted = true;  // ok with an empty comment; otherwise wrong answer
    std::string comment;   // UTF-8; empty when accepted
};

struct GeneratedCase {
    std::string input;   // the test: n, m, the edges, the cycle
    std::string output;  // the contestant's "YES" and drawing
    std::string answer;  // the jury's "YES"
    ExpectedVerdict expected;
};

// Fills out, or returns false with the reason in why when the options admit
// no drawing of this kind (too few vertices for the fault, m out of range...).
bool generate_case(const GeneratorOptions& options, GeneratedCase& out, std::string& why);

// The expectation files of a case folder (tests/cases/README.md), UTF-8.
std::string expect_text(const ExpectedVerdict& expected);
std::string console_text(const ExpectedVerdict& expected);
std::string result_text(const ExpectedVerdict& expected);

// Fault names as the generator's command line takes them: none, crossing,
// middle_point, coincident_vertices.
bool parse_fault(const std::string& name, Fault& fault);
const char* fault_name(Fault fault);

}  // namespace arc_gen
