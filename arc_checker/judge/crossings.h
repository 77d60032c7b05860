// Crossing tests of two drawn edges: segment and segment, segment and arc,
// arc and arc, as functions of the problem and the drawing.
#pragma once

#include <array>

#include "judge/drawing.h"
#include "model/geometry.h"
#include "judge/problem.h"

namespace arc {

// The outcome of one pair test.
struct PairTest {
    // The two edges cross as drawn.
    bool cross = false;
    // Two arcs of one circle without a shared end whose ends lie on one side
    // of the first one's chord: the pair writes a "." mark.
    bool dot = false;
    // The candidate common points the test computed, in the order it
    // examined them: the two common points of two circles, the points of a
    // segment on an arc's circle within the segment's open range, or the
    // crossing point of two segments in general position.
    int point_count = 0;
    std::array<Point, 2> points{};
    // The index in points of the point where the edges cross; -1 when the
    // outcome rests on no single point (no crossing, an overlap along one
    // line or one circle).
    int crossing_point = -1;
};

// P and Q lie strictly on the same side of the line of edge e's chord.
bool same_side_of_chord(const Problem& problem, const Drawing& drawing, const Point& P, int e, const Point& Q);
// Both edges straight: the segments cross or overlap.
PairTest segment_crosses_segment(const Problem& problem, const Drawing& drawing, int a, int b);
// s straight, r an arc: the segment crosses the arc.
PairTest segment_crosses_arc(const Problem& problem, const Drawing& drawing, int s, int r);
// Both edges arcs: the arcs cross or overlap.
PairTest arc_crosses_arc(const Problem& problem, const Drawing& drawing, int a, int b);

}  // namespace arc
