// Validation of the contestant's drawing: middle points, distinct vertices and
// no two crossing edges.
#pragma once

#include "judge/crossing_pass.h"
#include "judge/crossings.h"
#include "judge/drawing.h"
#include "judge/judgement.h"
#include "judge/problem.h"

namespace arc {

// Edges i and j as drawn. An arc without a circle is taken as straight; the
// straight edge goes first to the segment-and-arc test, and two straight
// edges go to the segment test in exchanged order.
PairTest edges_cross(const Problem& problem, const Drawing& drawing, int i, int j);

// Every pair in order through edges_cross, up to the first crossing pair.
CrossingPass literal_crossing_pass(const Problem& problem, const Drawing& drawing);

// The judgement of a whole drawing: the first faulty middle point, else the
// first pair of coincident vertices, else the first crossing pair, each as a
// wrong_answer; ok with an empty comment for a valid drawing. The crossing
// pairs are found by pass (literal_crossing_pass or one with its outcome);
// its dots are the judgement's.
Judgement validate_drawing(const Problem& problem, const Drawing& drawing, CrossingPassRoutine pass);

}  // namespace arc
