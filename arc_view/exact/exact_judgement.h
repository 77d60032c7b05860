// A second opinion on a drawing in exact arithmetic: the same doubles the
// checker read, each taken as the exact rational it is, every edge as the
// exact segment or circular arc the checker draws, and the questions of the
// checker's validation answered without rounding. The checker's own
// judgement stays the verdict; this is for the jury, beside it.
#pragma once

#include <string>

#include "arbiton/stream.h"
#include "judge/crossing_pass.h"
#include "judge/drawing.h"
#include "judge/flow.h"
#include "judge/problem.h"

namespace arc_exact {

// How the first meeting pair meets.
enum class Meeting {
    none,
    crossing,     // the curves pass through each other at a point
    touching,     // tangent at a point that is an end of neither
    end_on_edge,  // an end vertex of one lies on the other (not a shared end)
    overlap,      // a common piece of one line or one circle
};

struct ExactJudgement {
    // False when there is no whole drawing to judge.
    bool judged = false;

    // Middle points: the first edge whose squared distances to its ends
    // differ by more than 1e-6 of their sum (0: none); how many are exactly
    // equidistant; the largest relative difference and its edge.
    int middle_point_fault = 0;
    double middle_point_fault_deviation = 0;
    int equidistant_edges = 0;
    int worst_middle_edge = 0;
    double worst_middle_deviation = 0;

    // Vertices: the first pair whose coordinate differences sum to less
    // than 1e-6, and the first pair at exactly one place (0 and 0: none).
    int close_vertex_1 = 0;
    int close_vertex_2 = 0;
    int same_vertex_1 = 0;
    int same_vertex_2 = 0;

    // Arcs whose middle point lies exactly on their chord's line: no circle
    // passes through the three points, and the edge is taken as its chord.
    int flat_arcs = 0;
    int first_flat_arc = 0;
    // Edges whose ends lie at one place: a point, met by nothing.
    int point_edges = 0;

    // The first pair (i, j), i < j, of edges with a common point other than
    // an end vertex of both; 0 and 0 when no two edges meet.
    int meeting_1 = 0;
    int meeting_2 = 0;
    Meeting meeting = Meeting::none;
    // A common point of the pair (for an overlap, an end of the common
    // piece), rounded to doubles.
    double meeting_x = 0;
    double meeting_y = 0;
    // The end vertex of the pair nearest that point and the sum of the
    // coordinate differences from it (the form of the checker's closeness
    // test): a meeting closer than 1e-6 to an end vertex is one the
    // checker's tolerances leave out.
    int meeting_vertex = 0;
    double meeting_vertex_distance = 0;

    // Pairs decided by exact arithmetic; the others had apart boxes.
    long long pairs_exact = 0;
};

// The exact judgement of a whole drawing. Straight edges are the checker's
// (edge_straight), every other edge is the arc through its ends and middle
// point. Without the filter in doubles (filtered false) every pair whose
// boxes meet is decided exactly: slower, the same judgement.
ExactJudgement judge_exactly(const arc::Problem& problem, const arc::Drawing& drawing, bool filtered = true);

// The smallest distance found between edges i and j (the least of the
// distances of each end to the other edge and of the closest points of the
// supporting circles and lines on the edges), in doubles from the exact
// shapes; meaningful for edges that do not meet.
double edge_distance(const arc::Problem& problem, const arc::Drawing& drawing, int i, int j);

// The distance of the point (x, y) from edge k, in doubles from its exact
// shape; infinite for a point that is not finite.
double point_edge_distance(const arc::Problem& problem, const arc::Drawing& drawing, int k, double x, double y);

// The two judgements set side by side.
struct ExactOpinion {
    bool agrees = true;
    // The report for standard error: its first line is "exact: agrees" or
    // "exact: differs", then the findings in words, each line ended.
    std::string report;
    // One line for the picture's caption (UTF-8, Russian like the rest of
    // it), set when the judgements differ.
    std::string caption;
    // Where the exact opinion puts its mark: the exact first meeting pair's
    // common point, or none.
    bool has_mark = false;
    double mark_x = 0;
    double mark_y = 0;
    ExactJudgement exact;
};

// The exact judgement of what check read, compared with check's judgement.
ExactOpinion exact_opinion(const arc::ArcCheck& check);

struct ExactCheck {
    arc::ArcCheck check;
    ExactOpinion opinion;
};

// judge_arc_check and the exact opinion of the drawing it read.
ExactCheck judge_arc_check_exact(arbiton::CheckStream& input, arbiton::CheckStream& output,
                                 arbiton::CheckStream& answer, arc::CrossingPassRoutine pass);

}  // namespace arc_exact
