// Where things go in the picture: the world window of each view, the world
// to pixel mapping, the zoomed window around the fault, scale bars, and the
// clipping that keeps every pixel coordinate of a zoomed view small.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "view.h"

namespace arc_view {

// The edge or vertex of the view with that number; null when it was not read.
const ViewEdge* find_edge(const View& view, int number);
const ViewVertex* find_vertex(const View& view, int number);

// Whether e is drawn along its circle: an arc with a finite circle.
bool has_circle(const ViewEdge& e);

// An axis-parallel box of the plane; empty until a point is added.
struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool empty = true;

    // Ignores non-finite points.
    void add(Vec2 p);
};

// A view: the world point shown at the centre of a pixel rectangle, and the
// scale in pixels per unit; y grows upwards in the world, downwards in pixels.
struct Frame {
    Vec2 centre;
    double scale = 1;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    Vec2 to_pixel(Vec2 p) const;
    // The part of the plane the rectangle shows.
    Box window() const;
};

// The frame showing box inside the rectangle, with margin pixels on each side.
Frame fit_frame(const Box& box, double left, double top, double width, double height, double margin);

// Every vertex, middle point and arc of the view (an arc's box includes the
// extreme points of its circle that lie on the arc).
Box drawing_box(const View& view);

// The arc of edge e as angles on its circle: from its from-end, sweep
// radians (negative: clockwise) to its to-end, through its middle point.
struct ArcAngles {
    double start = 0;
    double sweep = 0;
};
ArcAngles arc_angles(const ViewEdge& e);

// The point at angle a on the circle of e.
Vec2 point_on_circle(const ViewEdge& e, double a);

// The pieces of e's arc that lie in the disc around centre with the given
// radius, as counter-clockwise (start, sweep) angles; empty when the arc
// misses the disc.
std::vector<ArcAngles> arc_pieces_in_disc(const ViewEdge& e, Vec2 centre, double radius);

// Cuts the segment a-b to the box; false when nothing of it is inside.
bool clip_segment(Vec2& a, Vec2& b, const Box& box);

// The line through p with direction d, cut to the box; false when it misses.
bool clip_line(Vec2 p, Vec2 d, const Box& box, Vec2& a, Vec2& b);

// The zoomed window on the fault: its centre and half its side.
struct Focus {
    Vec2 centre;
    double half_size = 0;
};
// None when the view has no fault with a place (or nothing of it was read).
std::optional<Focus> fault_focus(const View& view);

// A scale bar of a round length (1, 2 or 5 times a power of ten) close to
// target_pixels long at scale pixels per unit.
struct ScaleBar {
    double length = 0;  // in units of the plane
    double pixels = 0;
    std::string label;
};
ScaleBar scale_bar(double scale, double target_pixels);

// A length for people: 0.002, 500000, 5e-9, 2e+12.
std::string length_text(double value);

}  // namespace arc_view
