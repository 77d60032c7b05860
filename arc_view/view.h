// What arc_view draws: a plain record of the drawing as the checker read and
// judged it, independent of the checker's own tables, so that the picture
// writer is a pure function of it.
#pragma once

#include <string>
#include <vector>

namespace arc_view {

struct Vec2 {
    double x = 0;
    double y = 0;
};

// How an edge is drawn: its chord; the arc of the circle through its ends and
// its middle point; or an arc the checker tests as its chord (no circle).
enum class EdgeShape { straight, arc, chord };

struct ViewVertex {
    int number = 0;  // the vertex number of the test, from 1
    Vec2 at;
};

struct ViewEdge {
    int number = 0;  // the edge number of the test, from 1
    Vec2 from;       // the coordinates of its two ends, as listed
    Vec2 to;
    Vec2 mid;
    // False: the output ended (or broke) before this edge's middle point; only
    // the chord is known, drawn as such.
    bool mid_read = true;
    EdgeShape shape = EdgeShape::straight;
    Vec2 centre;  // the checker's circle, for shape arc
    double radius = 0;
    bool in_cycle = false;
};

enum class FaultKind { none, crossing, middle_point, coincident_vertices };

struct Fault {
    FaultKind kind = FaultKind::none;
    // crossing: the pair; middle_point: edge_1 alone.
    int edge_1 = 0;
    int edge_2 = 0;
    // coincident_vertices: the pair.
    int vertex_1 = 0;
    int vertex_2 = 0;
    // crossing: the common point the crossing test found on both edges
    // (none when the pair overlaps along one line or one circle).
    std::vector<Vec2> points;
    // crossing: the other candidate points the test computed and did not
    // count (at an end vertex, or off an edge).
    std::vector<Vec2> candidates;
};

// Texts in UTF-8 as they are; the writer escapes them.
struct Caption {
    std::string verdict;
    std::string comment;
    std::string input_name;
    std::string output_name;
    std::string answer_name;
};

// The exact opinion of the drawing beside the checker's, when it was asked
// for and differs: a caption line and, when it has a place, a second mark.
struct ExactMark {
    std::string caption;  // UTF-8
    bool has_point = false;
    Vec2 point;
};

struct View {
    // Whether the test was read (the contestant claimed a drawing), and the
    // numbers of vertices and edges it announces.
    bool test_read = false;
    int vertex_count = 0;
    int edge_count = 0;
    // The vertices whose coordinates were read, in number order.
    std::vector<ViewVertex> vertices;
    // The edges with both ends read, in number order.
    std::vector<ViewEdge> edges;
    Fault fault;
    Caption caption;
    // Empty unless the exact opinion was asked for and differs.
    std::vector<ExactMark> exact;
};

}  // namespace arc_view
