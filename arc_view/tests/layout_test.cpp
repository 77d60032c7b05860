// The picture's geometry: arcs as angles, the pieces of an arc in a small
// window, clipping, the fitted frames, the zoomed window on a fault and the
// scale bars, over coordinates from thousandths to millions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "layout.h"
#include "svg.h"

namespace arc_view {
namespace {

constexpr double pi = std::numbers::pi;

// The arc from a through m to b on the circle with centre c and radius r.
ViewEdge arc_edge(int number, Vec2 a, Vec2 m, Vec2 b, Vec2 c) {
    ViewEdge e;
    e.number = number;
    e.from = a;
    e.to = b;
    e.mid = m;
    e.shape = EdgeShape::arc;
    e.centre = c;
    e.radius = std::hypot(a.x - c.x, a.y - c.y);
    return e;
}

ViewEdge straight_edge(int number, Vec2 a, Vec2 b) {
    ViewEdge e;
    e.number = number;
    e.from = a;
    e.to = b;
    e.mid = Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return e;
}

TEST(ArcAngles, DirectionAndSpanFromTheMiddlePoint) {
    struct Case {
        const char* name;
        Vec2 a, m, b;
        double sweep;
    };
    const Case cases[] = {
        {"upper half, left to right: clockwise", {-1, 0}, {0, 1}, {1, 0}, -pi},
        {"upper half, right to left: counter-clockwise", {1, 0}, {0, 1}, {-1, 0}, pi},
        {"quarter, counter-clockwise", {1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, pi / 2},
        {"three quarters the long way round", {1, 0}, {-1, 0}, {0, 1}, -3 * pi / 2},
    };
    for (const Case& c : cases) {
        const ArcAngles arc = arc_angles(arc_edge(1, c.a, c.m, c.b, {0, 0}));
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-12) << c.name;
        const Vec2 end = point_on_circle(arc_edge(1, c.a, c.m, c.b, {0, 0}), arc.start + arc.sweep);
        EXPECT_NEAR(end.x, c.b.x, 1e-12) << c.name;
        EXPECT_NEAR(end.y, c.b.y, 1e-12) << c.name;
    }
}

TEST(ArcPieces, OnlyTheArcInsideTheDiscEvenForATinyDiscOnALargeCircle) {
    // Upper half of a circle of radius 1000 around the origin.
    const ViewEdge e = arc_edge(1, {-1000, 0}, {0, 1000}, {1000, 0}, {0, 0});
    // A disc of radius 1e-7 on the arc's top: one piece of about 2e-10 radians.
    const auto top = arc_pieces_in_disc(e, {0, 1000}, 1e-7);
    ASSERT_EQ(top.size(), 1U);
    EXPECT_NEAR(top[0].sweep, 2e-10, 1e-12);
    EXPECT_NEAR(top[0].start + top[0].sweep / 2, pi / 2, 1e-12);
    // The same disc on the lower half, which the arc does not cover.
    EXPECT_TRUE(arc_pieces_in_disc(e, {0, -1000}, 1e-7).empty());
    // A disc inside the circle, off it.
    EXPECT_TRUE(arc_pieces_in_disc(e, {0, 0}, 10).empty());
    // A disc over the arc's end (1000, 0): only the arc's side of it.
    const auto end = arc_pieces_in_disc(e, {1000, 0}, 1);
    ASSERT_EQ(end.size(), 1U);
    EXPECT_NEAR(end[0].start, 0, 1e-12);
    EXPECT_NEAR(end[0].sweep, 1e-3, 1e-6);
    // A disc holding the whole circle gives the whole arc, counter-clockwise
    // like every piece (this arc runs clockwise from its from-end).
    const auto all = arc_pieces_in_disc(e, {0, 0}, 5000);
    ASSERT_EQ(all.size(), 1U);
    EXPECT_NEAR(all[0].start, 0, 1e-12);
    EXPECT_NEAR(all[0].sweep, pi, 1e-12);
}

TEST(Clip, SegmentsAndLinesToABox) {
    Box box;
    box.add({0, 0});
    box.add({10, 10});
    Vec2 a{-5, 5};
    Vec2 b{15, 5};
    ASSERT_TRUE(clip_segment(a, b, box));
    EXPECT_DOUBLE_EQ(a.x, 0);
    EXPECT_DOUBLE_EQ(b.x, 10);
    Vec2 c{-5, -5};
    Vec2 d{-1, 20};
    EXPECT_FALSE(clip_segment(c, d, box));
    Vec2 p;
    Vec2 q;
    // The vertical line x = 3, given by a point far away.
    ASSERT_TRUE(clip_line({3, 1e9}, {0, 1}, box, p, q));
    EXPECT_NEAR(p.x, 3, 1e-9);
    EXPECT_NEAR(std::fabs(q.y - p.y), 10, 1e-9);
    EXPECT_FALSE(clip_line({20, 0}, {0, 1}, box, p, q));
}

TEST(FitFrame, EveryBoxFillsThePanelInsideItsMargin) {
    struct Case {
        const char* name;
        Vec2 low, high;
    };
    const Case cases[] = {
        {"thousandths", {0, 0}, {1e-3, 2e-3}},
        {"millions", {-1e6, -3e6}, {1e6, 1e6}},
        {"a thousandth wide at a million", {1e6, 1e6}, {1e6 + 1e-3, 1e6 + 1e-3}},
        {"a horizontal line", {-7, 2}, {9, 2}},
        {"the whole coordinate range", {-1e153, -1e153}, {1e153, 1e153}},
    };
    for (const Case& c : cases) {
        Box box;
        box.add(c.low);
        box.add(c.high);
        const Frame f = fit_frame(box, 10, 20, 700, 700, 24);
        ASSERT_TRUE(std::isfinite(f.scale) && f.scale > 0) << c.name;
        for (Vec2 p : {c.low, c.high}) {
            const Vec2 px = f.to_pixel(p);
            // Within a thousandth of a pixel: a million is not exact in a thousandth.
            EXPECT_GE(px.x, 10 + 24 - 1e-3) << c.name;
            EXPECT_LE(px.x, 10 + 700 - 24 + 1e-3) << c.name;
            EXPECT_GE(px.y, 20 + 24 - 1e-3) << c.name;
            EXPECT_LE(px.y, 20 + 700 - 24 + 1e-3) << c.name;
        }
        // It fills the panel in the longer direction.
        const double spread = std::max(std::fabs(f.to_pixel(c.high).x - f.to_pixel(c.low).x),
                                       std::fabs(f.to_pixel(c.high).y - f.to_pixel(c.low).y));
        EXPECT_NEAR(spread, 700 - 48, 1e-3) << c.name;
    }
    // One point: shown in the middle.
    Box one;
    one.add({5e5, -5e5});
    const Frame f = fit_frame(one, 0, 0, 100, 100, 10);
    EXPECT_NEAR(f.to_pixel({5e5, -5e5}).x, 50, 1e-9);
}

TEST(ScaleBar, RoundLengthsNearTheTargetAtEveryScale) {
    struct Case {
        double scale;
        double length;
        const char* label;
    };
    const Case cases[] = {
        {1e5, 1e-3, "0.001"},   {4e4, 2e-3, "0.002"},        {1, 100, "100"},
        {2.5e-4, 5e5, "500000"}, {1e-4, 1e6, "1000000"},     {2.5e8, 5e-7, "5e-7"},
        {1e-10, 1e12, "1e12"},  {3.3e-11, 2e12, "2e12"},
    };
    for (const Case& c : cases) {
        const ScaleBar bar = scale_bar(c.scale, 140);
        EXPECT_NEAR(bar.length / c.length, 1, 1e-12) << c.label;
        EXPECT_EQ(bar.label, c.label);
        EXPECT_LE(bar.pixels, 140 * (1 + 1e-12));
        EXPECT_GT(bar.pixels, 140 / 2.5 - 1e-9);
    }
}

// Vertices 1 and 2 a million apart, a tiny triangle 3, 4, 5 at (1e6, 0) and
// a crossing point 1e-7 from vertex 3.
View tiny_cluster_view() {
    View v;
    v.test_read = true;
    const Vec2 p[] = {{}, {-1e6, -1e6}, {1e6, 1e6}, {1e6, 0}, {1e6 + 1e-3, 0}, {1e6, 1e-3}};
    for (int i = 1; i <= 5; ++i) v.vertices.push_back(ViewVertex{i, p[i]});
    v.edges.push_back(straight_edge(1, p[1], p[2]));
    v.edges.push_back(straight_edge(2, p[3], p[4]));
    v.edges.push_back(arc_edge(3, p[4], {1e6 - 1e-3 * (std::sqrt(0.5) - 0.5), 1e-3 * std::sqrt(0.5)}, p[5],
                               {1e6 + 5e-4, 5e-4}));
    v.edges.push_back(straight_edge(4, {1e6 + 1e-7, -1e-4}, p[5]));
    v.fault.kind = FaultKind::crossing;
    v.fault.edge_1 = 2;
    v.fault.edge_2 = 4;
    v.fault.points = {{1e6 + 1e-7, 0}};
    v.vertex_count = 5;
    v.edge_count = 4;
    return v;
}

TEST(FaultFocus, ZoomsCloseEnoughToTellTheCrossingFromTheNearestVertex) {
    const View v = tiny_cluster_view();
    const PictureLayout layout = picture_layout(v);
    ASSERT_TRUE(layout.focus.has_value());
    ASSERT_TRUE(layout.zoom.has_value());
    EXPECT_NEAR(layout.focus->half_size, 3e-7, 1e-9);
    // In the whole drawing both are in one pixel; zoomed they are far apart.
    const Vec2 cross = v.fault.points[0];
    const Vec2 vertex{1e6, 0};
    EXPECT_LT(std::fabs(layout.main.to_pixel(cross).x - layout.main.to_pixel(vertex).x), 1);
    EXPECT_GT(std::fabs(layout.zoom->to_pixel(cross).x - layout.zoom->to_pixel(vertex).x), 40);
    EXPECT_NEAR(layout.zoom->to_pixel(cross).x, layout.zoom->left + layout.zoom->width / 2, 1e-6);
}

TEST(FaultFocus, MiddlePointAndCoincidentVertices) {
    View v;
    v.vertices = {{1, {0, 0}}, {2, {10, 0}}, {3, {0, 10}}};
    ViewEdge e = straight_edge(1, {0, 0}, {10, 0});
    e.mid = {5.001, 3};
    e.shape = EdgeShape::arc;
    v.edges.push_back(e);
    v.fault.kind = FaultKind::middle_point;
    v.fault.edge_1 = 1;
    auto focus = fault_focus(v);
    ASSERT_TRUE(focus.has_value());
    EXPECT_NEAR(focus->half_size, 3e-3, 1e-9);  // three times its distance from the bisector
    EXPECT_DOUBLE_EQ(focus->centre.x, 5.001);

    v.fault = Fault{};
    v.fault.kind = FaultKind::coincident_vertices;
    v.fault.vertex_1 = 1;
    v.fault.vertex_2 = 3;
    v.vertices[2].at = {3e-7, 4e-7};
    focus = fault_focus(v);
    ASSERT_TRUE(focus.has_value());
    EXPECT_NEAR(focus->half_size, 2e-6, 1e-12);
    // Exactly one place: the window of the coincidence tolerance.
    v.vertices[2].at = {0, 0};
    focus = fault_focus(v);
    ASSERT_TRUE(focus.has_value());
    EXPECT_NEAR(focus->half_size, 2e-6, 1e-12);
    // A fault whose edges were not read has no place.
    v.fault = Fault{};
    v.fault.kind = FaultKind::crossing;
    v.fault.edge_1 = 7;
    v.fault.edge_2 = 8;
    EXPECT_FALSE(fault_focus(v).has_value());
}

// The largest magnitude of the numbers in the picture's positions and path
// data, arc radii left out: an arc command's two radii, rotation and flags.
double largest_coordinate(const std::string& svg) {
    double largest = 0;
    for (const char* name : {" d=\"", " x=\"", " y=\"", " cx=\"", " cy=\"", " width=\"", " height=\""}) {
        for (std::size_t at = svg.find(name); at != std::string::npos; at = svg.find(name, at + 1)) {
            const std::size_t begin = svg.find('"', at) + 1;
            std::istringstream words(svg.substr(begin, svg.find('"', begin) - begin));
            std::string word;
            int skip = 0;
            while (words >> word) {
                if (word[0] == 'A') {
                    skip = 4;  // the second radius, rotation and flags follow the first
                    continue;
                }
                if (word[0] == 'M' || word[0] == 'L') word.erase(0, 1);
                if (skip > 0) {
                    --skip;
                    continue;
                }
                largest = std::max(largest, std::fabs(std::stod(word)));
            }
        }
    }
    return largest;
}

// Pixel coordinates of a zoomed view must come from geometry cut to its
// window, not from huge values that renderers hold in single precision.
TEST(RenderSvg, ZoomedGeometryIsCutBeforeItIsMapped) {
    View v = tiny_cluster_view();
    // A large arc through the zoomed window as well: radius 1e6 around (0, 0).
    v.edges.push_back(arc_edge(5, {-1e6, 0}, {0, 1e6}, {1e6, 0}, {0, 0}));
    const std::string svg = render_svg(v);
    ASSERT_NE(svg.find(" A"), std::string::npos);
    EXPECT_LT(largest_coordinate(svg), 5000);
}

// The exact opinion's difference: its caption line, and its square where
// its point is in view (a point that is not a number is not drawn), with
// the legend's entry; nothing of it in a picture without one.
TEST(RenderSvg, ExactOpinionsMarkAndCaption) {
    View v;
    v.test_read = true;
    v.vertex_count = 4;
    v.edge_count = 2;
    v.vertices = {{1, {0, 0}}, {2, {10, 10}}, {3, {0, 10}}, {4, {10, 0}}};
    v.edges = {straight_edge(1, {0, 0}, {10, 10}), straight_edge(2, {0, 10}, {10, 0})};
    auto squares = [](const std::string& svg) {
        std::size_t count = 0;
        for (std::size_t at = svg.find("stroke=\"#2b8a3e\""); at != std::string::npos;
             at = svg.find("stroke=\"#2b8a3e\"", at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(squares(render_svg(v)), 0u);
    const std::string caption = "Точный расчёт: рёбра 1 и 2 пересекаются в точке (5, 5)";
    v.exact.push_back(ExactMark{caption, true, {5, 5}});
    const std::string svg = render_svg(v);
    EXPECT_NE(svg.find(caption), std::string::npos);
    EXPECT_EQ(squares(svg), 2u);
    v.exact[0].point = {NAN, 5};
    EXPECT_EQ(squares(render_svg(v)), 1u);
}

TEST(XmlText, EveryInputBecomesCharacterDataAnXmlParserAccepts) {
    struct Case {
        std::string text;
        std::string xml;
    };
    const Case cases[] = {
        {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
        {"Ребра 5 и 6", "Ребра 5 и 6"},
        {"tab\tline\nend\r", "tab\tline\nend\r"},
        // Controls XML forbids, as cp866 text may hold them.
        {std::string("x\x01y\x1b\x7f", 5), "x\\x01y\\x1b\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        // Not UTF-8: a lone byte, a cut sequence, an overlong form, a surrogate.
        {"\xff", "\\xff"},
        {"\xd0", "\\xd0"},
        {"\xc0\x80", "\\xc0\\x80"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xef\xbf\xbe", "\\xef\\xbf\\xbe"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(xml_text(c.text), c.xml) << c.text;
}

}  // namespace
}  // namespace arc_view
