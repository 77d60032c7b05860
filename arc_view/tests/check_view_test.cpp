// What the view holds after the checker's judgement of a case: the drawing
// as far as it was read, each edge's shape and cycle membership, and the
// fault with the numbers and points the checker found.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "check_view.h"
#include "layout.h"

namespace fs = std::filesystem;

namespace arc_view {
namespace {

View view_of_case(const std::string& name) {
    const fs::path dir = fs::path(ARBITON_CASES_DIR) / "arc_checker" / name;
    return check_files((dir / "input.txt").string(), (dir / "output.txt").string(), (dir / "answer.txt").string()).view;
}

TEST(ViewOfCheck, TheSquareWithCrossingDiagonals) {
    const View v = view_of_case("square_diagonals_cross");
    EXPECT_TRUE(v.test_read);
    EXPECT_EQ(v.vertices.size(), 4U);
    ASSERT_EQ(v.edges.size(), 6U);
    for (const ViewEdge& e : v.edges) {
        EXPECT_EQ(e.in_cycle, e.number <= 4) << "edge " << e.number;
        EXPECT_EQ(e.shape, EdgeShape::straight);
    }
    EXPECT_EQ(v.fault.kind, FaultKind::crossing);
    EXPECT_EQ(v.fault.edge_1, 5);
    EXPECT_EQ(v.fault.edge_2, 6);
    ASSERT_EQ(v.fault.points.size(), 1U);
    EXPECT_EQ(v.fault.points[0].x, 5);
    EXPECT_EQ(v.fault.points[0].y, 5);
    EXPECT_EQ(v.caption.verdict, "WA Неверный ответ");
    EXPECT_EQ(v.caption.comment, "Ребра 5 и 6 пересекаются");
}

TEST(ViewOfCheck, ArcsWithTheirCirclesAndAFlatArcAsItsChord) {
    const View v = view_of_case("flat_arc_tested_as_its_chord_crossed_twice_by_arc");
    const ViewEdge* flat = find_edge(v, 7);
    const ViewEdge* arc = find_edge(v, 8);
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(flat->shape, EdgeShape::chord);
    EXPECT_EQ(arc->shape, EdgeShape::arc);
    // The checker's circle passes through the edge's end and its middle point.
    EXPECT_NEAR(std::hypot(arc->from.x - arc->centre.x, arc->from.y - arc->centre.y), arc->radius, 1e-9);
    EXPECT_NEAR(std::hypot(arc->mid.x - arc->centre.x, arc->mid.y - arc->centre.y), arc->radius, 1e-9);
    EXPECT_EQ(v.fault.kind, FaultKind::crossing);
    // The chord y = 0 meets the circle (centre (50, 20/3), radius 50/3) at
    // x = 50 -+ 15.27; the test stops at the first, a crossing.
    ASSERT_EQ(v.fault.points.size(), 1U);
    EXPECT_NEAR(v.fault.points[0].x, 50 - std::sqrt(2500.0 / 9 - 400.0 / 9), 1e-9);
    EXPECT_NEAR(v.fault.points[0].y, 0, 1e-9);
    EXPECT_TRUE(v.fault.candidates.empty());
}

TEST(ViewOfCheck, BothCommonPointsOfTwoCirclesOneOfThemCounted) {
    const View v = view_of_case("arcs_meeting_at_a_vertex_crossing_by_model_rounding");
    ASSERT_EQ(v.fault.kind, FaultKind::crossing);
    ASSERT_EQ(v.fault.points.size(), 1U);
    ASSERT_EQ(v.fault.candidates.size(), 1U);
    // The counted one a few millionths from vertex 1, where both arcs start.
    const ViewVertex* one = find_vertex(v, 1);
    ASSERT_NE(one, nullptr);
    const double off = std::hypot(v.fault.points[0].x - one->at.x, v.fault.points[0].y - one->at.y);
    EXPECT_GT(off, 1e-6);
    EXPECT_LT(off, 1e-5);
}

TEST(ViewOfCheck, MiddlePointAndCoincidentVerticesNameTheirEdgeAndPair) {
    View v = view_of_case("middle_point_not_halfway");
    EXPECT_EQ(v.fault.kind, FaultKind::middle_point);
    EXPECT_EQ(v.fault.edge_1, 2);
    v = view_of_case("vertices_one_millionth_apart_coincide");
    EXPECT_EQ(v.fault.kind, FaultKind::coincident_vertices);
    EXPECT_EQ(v.fault.vertex_1, 2);
    EXPECT_EQ(v.fault.vertex_2, 4);
}

TEST(ViewOfCheck, AnOutputThatBreaksOffGivesWhatWasRead) {
    // Ends in the last middle point: all vertices, the first two middle points.
    View v = view_of_case("drawing_ends_before_last_number");
    EXPECT_EQ(v.caption.verdict, "PE Неверный формат вывода");
    EXPECT_EQ(v.vertices.size(), 3U);
    ASSERT_EQ(v.edges.size(), 3U);
    EXPECT_TRUE(v.edges[0].mid_read);
    EXPECT_TRUE(v.edges[1].mid_read);
    EXPECT_FALSE(v.edges[2].mid_read);
    EXPECT_EQ(v.fault.kind, FaultKind::none);
    // Breaks at vertex 2's x: vertex 1 only, so no edge has both ends.
    v = view_of_case("coordinate_is_a_word");
    EXPECT_EQ(v.vertices.size(), 1U);
    EXPECT_TRUE(v.edges.empty());
    EXPECT_EQ(v.vertex_count, 3);
}

TEST(ViewOfCheck, NothingIsDrawnWhereNothingOfTheDrawingWasRead) {
    // A broken test: read, but no drawing.
    View v = view_of_case("cycle_vertex_outside_vertex_numbers");
    EXPECT_TRUE(v.test_read);
    EXPECT_TRUE(v.vertices.empty());
    EXPECT_EQ(v.caption.verdict, "Облом");
    // NO: neither read.
    v = view_of_case("no_jury_no_accepted");
    EXPECT_FALSE(v.test_read);
    EXPECT_TRUE(v.vertices.empty());
    EXPECT_EQ(v.caption.comment, "No solution");
}

}  // namespace
}  // namespace arc_view
