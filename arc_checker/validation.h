// Validation of the contestant's drawing: middle points, distinct vertices and
// no two crossing edges.
#pragma once

#include <memory>

#include "crossings.h"
#include "drawing.h"
#include "judgement.h"
#include "problem.h"

namespace arc {

// Edges i and j as drawn. An arc without a circle is taken as straight; the
// straight edge goes first to the segment-and-arc test, and two straight
// edges go to the segment test in exchanged order.
PairTest edges_cross(const Problem& problem, const Drawing& drawing, int i, int j);

// The outcome of the crossing pass over the pairs (i, j), i < j, in order.
struct CrossingPass {
    // The first crossing pair; 0 and 0 when no pair crosses.
    int first = 0;
    int second = 0;
    // The "." pairs met up to and including the first crossing pair.
    int dots = 0;
    bool crossed() const { return first != 0; }
};

// Every pair in order through edges_cross, up to the first crossing pair.
CrossingPass literal_crossing_pass(const Problem& problem, const Drawing& drawing);

class FastPassTeam;

// What the crossing pass can make ready before the drawing is read: its
// threads and memory on large drawings (a FastPassTeam, fast_pass.h, empty on
// small ones); none in the benchmarks' literal build.
std::shared_ptr<FastPassTeam> prepare_crossing_pass(const Problem& problem);

// The judgement of a whole drawing: the first faulty middle point, else the
// first pair of coincident vertices, else the first crossing pair, each as a
// wrong_answer; ok with an empty comment for a valid drawing. Its dots are
// those of the crossing pass, run on the team when one is given.
Judgement validate_drawing(const Problem& problem, const Drawing& drawing, FastPassTeam* team = nullptr);

}  // namespace arc
