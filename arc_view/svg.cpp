/*
 * Turns a checked view into the text of one SVG picture: caption, whole drawing, an optional
 * zoomed panel around the fault, and a legend. The layout step settles the caption lines, the
 * picture's height and the frames of both panels; the rendering step follows that layout and
 * appends elements to a single string. SVG paints in document order, so the order of the calls
 * decides what covers what. Both panels go through the same drawing functions, and a panel's
 * zoomed flag tells them to cut geometry in plane coordinates before mapping it to pixels. Caption
 * and label text is escaped on its way into the markup, while attribute values are written as they
 * are.
 */
#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace arc_view {

namespace {

// The horizontal layout follows from these values: the main panel covers x from 12 to 732, the
// zoomed one starts at 720 + 24 + 16 = 760 and is 1120 - 760 - 12 = 348 wide, ending at 1108.
// Widening the main panel alone therefore shrinks the zoomed one.
constexpr double picture_width = 1120;
constexpr double margin = 12;
constexpr double main_size = 720;
constexpr double zoom_left = main_size + 2 * margin + 16;
constexpr double zoom_size = picture_width - zoom_left - margin;
// Room above a panel for its one-line heading, whose baseline render_svg puts 8 pixels above the
// panel's top.
constexpr double heading_height = 22;
// Below each panel, for its scale bar.
constexpr double scale_band = 26;
constexpr double caption_line_height = 20;
// Characters per caption line (14 px DejaVu Sans averages under 8 px).
constexpr std::size_t caption_line_chars = 130;
// Beyond this radius in pixels an arc is within a tenth of a pixel of the
// lines through its middle point (or of its chord, for a piece of it): drawn
// as those, renderers' single precision would misplace the circle's centre.
constexpr double largest_arc_radius = 1e6;
// Pixel coordinates are kept within this; everything further is far outside
// the picture.
constexpr double farthest_pixel = 1e6;

// Used for the highlight under the fault's edges and for the rings and names at their middle
// points; the legend shows the same colour.
constexpr std::string_view fault_edge_colour = "#f08c00";
constexpr std::string_view fault_ring_colour = "#d6336c";
// The exact opinion's mark, where it differs from the checker's.
constexpr std::string_view exact_mark_colour = "#2b8a3e";
constexpr std::string_view bisector_colour = "#2f9e44";
// Set on the path itself, so it overrides the stroke colour inherited from the edge group.
constexpr std::string_view unread_edge_colour = "#c0c0c0";

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Two decimals are enough for pixels. The clamp turns infinities into plus or minus 1000000.00 and
// bounds the text at 11 characters, well within the buffer. Radii pass through here too; edge_path
// draws lines above largest_arc_radius, which equals the clamp limit, so an edge's radius is never
// falsified by it.
std::string fixed(double v) {
    char buffer[32];
    // NaN only from a view no reading can give (a plane wider than the doubles).
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isnan(v) ? 0.0 : std::clamp(v, -farthest_pixel, farthest_pixel));
    return buffer;
}

std::string point_text(Vec2 p) { return fixed(p.x) + " " + fixed(p.y); }

// A coordinate of the plane with the given number of digits.
std::string coordinate_text(double v, int digits) {
    // Unlike fixed, this does not clamp: it shows plane coordinates to the reader, and %g switches
    // to an exponent for very large or small values. The buffer suits the 10 and 12 digits used
    // below, not an arbitrary count.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

// Starts with a blank so that calls can be chained after an element's name. The value is not
// escaped, so it must hold no quotes, ampersands or angle brackets; outside text belongs in
// xml_text instead.
std::string attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string attribute(std::string_view name, double value) { return attribute(name, fixed(value)); }

// Lines of at most max_chars characters, broken at blanks where there is one.
std::vector<std::string> wrap(const std::string& text, std::size_t max_chars) {
    // The length is counted in characters, not bytes, because Cyrillic letters take two bytes in
    // UTF-8. The blank at a break stays at the end of the earlier line: "ab cd ef" with a limit of
    // 5 gives "ab ", "cd " and "ef".
    std::vector<std::string> lines;
    std::string line;
    std::size_t chars = 0;
    std::size_t last_blank = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        line.push_back(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // inside a character
        ++chars;
        // A byte index into line, not a character count, because the cut below works on bytes.
        if (byte == ' ') last_blank = line.size() - 1;
        if (chars >= max_chars) {
            std::size_t cut = last_blank != std::string::npos ? last_blank + 1 : line.size();
            // Not inside a character.
            while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
            chars = 0;
            // The remainder carried over already holds characters of the next line, so they are
            // counted again from their lead bytes. After "ab " is cut from "ab cd", the count
            // restarts at 2.
            for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
            // The cut was made just after the last blank, so the remainder cannot contain another
            // one.
            last_blank = std::string::npos;
        }
    }
    // Empty text still gives one empty line, while text that ended exactly at a cut gets no empty
    // line added after it.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The second edge number counts only for a crossing. Coincident vertices and no fault give false
// for any edge, so nothing is highlighted for them.
bool is_fault_edge(const View& view, int number) {
    const Fault& f = view.fault;
    if (f.kind == FaultKind::crossing) return number == f.edge_1 || number == f.edge_2;
    if (f.kind == FaultKind::middle_point) return number == f.edge_1;
    return false;
}

// One panel: a frame and, for a zoomed one, the part of the plane whose
// geometry is cut out before it is mapped, so that pixel coordinates stay small.
struct Panel {
    // The two cut fields are read only when zoomed is true; the main panel maps its geometry
    // whole.
    Frame frame;
    bool zoomed = false;
    Box cut;
    double cut_radius = 0;
};

Panel make_panel(const Frame& frame, bool zoomed) {
    Panel p{frame, zoomed, {}, 0};
    // The cut region is the window grown by a tenth on each side. Cut ends, line caps and the
    // edges of rings then fall outside the panel's clip rectangle, where they cannot be seen. For
    // the 348-pixel zoomed panel that leaves about 35 pixels on each side.
    const Box w = frame.window();
    const double grow_x = (w.x1 - w.x0) * 0.1;
    const double grow_y = (w.y1 - w.y0) * 0.1;
    p.cut.add(Vec2{w.x0 - grow_x, w.y0 - grow_y});
    p.cut.add(Vec2{w.x1 + grow_x, w.y1 + grow_y});
    // Half the diagonal of the grown box, so the disc around the frame's centre covers its
    // corners. At 348 pixels the box is 417.6 wide and the radius about 295 pixels.
    p.cut_radius = std::hypot(p.cut.x1 - p.cut.x0, p.cut.y1 - p.cut.y0) / 2;
    return p;
}

// In the main panel any finite point passes, since the frame was fitted to the whole drawing. In a
// zoomed panel the test uses the grown box, so a mark centred slightly outside the window still
// shows the part that reaches in.
bool visible(const Panel& panel, Vec2 p) {
    if (!finite(p)) return false;
    if (!panel.zoomed) return true;
    return p.x >= panel.cut.x0 && p.x <= panel.cut.x1 && p.y >= panel.cut.y0 && p.y <= panel.cut.y1;
}

// The ends are taken by value because clip_segment moves them to the border of the cut box.
// Clipping comes before mapping: a far end multiplied by a large scale would hit the clamp in
// fixed, and clamping x and y separately would tilt the line.
std::string segment_path(const Panel& panel, Vec2 a, Vec2 b) {
    if (panel.zoomed && !clip_segment(a, b, panel.cut)) return "";
    if (!finite(a) || !finite(b)) return "";
    return "M" + point_text(panel.frame.to_pixel(a)) + " L" + point_text(panel.frame.to_pixel(b));
}

// The SVG path of an edge in a panel; empty when nothing of it is there.
std::string edge_path(const Panel& panel, const ViewEdge& e) {
    // No usable circle: an arc with a known middle point becomes two segments, anything else the
    // straight chord between its ends.
    if (!has_circle(e)) {
        if (e.mid_read && e.shape == EdgeShape::arc) {
            // An arc whose circle could not be represented: through its middle point.
            std::string first = segment_path(panel, e.from, e.mid);
            std::string second = segment_path(panel, e.mid, e.to);
            // Either half may have been cut away in a zoomed panel, so the blank is added only
            // when both are left.
            return first.empty() ? second : second.empty() ? first : first + " " + second;
        }
        return segment_path(panel, e.from, e.to);
    }
    const Frame& f = panel.frame;
    const double r = e.radius * f.scale;
    // The main panel shows the arc as one path between the edge's own ends, without recomputing
    // them from angles.
    if (!panel.zoomed) {
        const ArcAngles arc = arc_angles(e);
        if (r > largest_arc_radius) {
            return "M" + point_text(f.to_pixel(e.from)) + " L" + point_text(f.to_pixel(e.mid)) + " L" +
                   point_text(f.to_pixel(e.to));
        }
        // y points down in pixels: a counter-clockwise arc of the plane is a
        // clockwise one on the screen, sweep flag 0.
        return "M" + point_text(f.to_pixel(e.from)) + " A" + fixed(r) + " " + fixed(r) + " 0 " +
               (std::fabs(arc.sweep) > std::numbers::pi ? "1" : "0") + " " + (arc.sweep > 0 ? "0" : "1") + " " +
               point_text(f.to_pixel(e.to));
    }
    // An arc can enter and leave the disc more than once, so each piece starts with its own M
    // command within a single path.
    std::string path;
    for (const ArcAngles& piece : arc_pieces_in_disc(e, panel.frame.centre, panel.cut_radius)) {
        const Vec2 a = point_on_circle(e, piece.start);
        const Vec2 b = point_on_circle(e, piece.start + piece.sweep);
        if (!path.empty()) path += " ";
        path += "M" + point_text(f.to_pixel(a));
        // A piece's ends lie within the disc, about 590 pixels apart at most. At a radius of 1e6
        // pixels the arc departs from that chord by about 590 * 590 / 8e6 = 0.04 pixels.
        if (r > largest_arc_radius) {
            path += " L" + point_text(f.to_pixel(b));
        } else {
            // The pieces run counter-clockwise, so the sweep flag is a constant 0 and the
            // large-arc flag needs no absolute value, unlike the main panel's signed sweep.
            path += " A" + fixed(r) + " " + fixed(r) + " 0 " + (piece.sweep > std::numbers::pi ? "1" : "0") + " 0 " +
                    point_text(f.to_pixel(b));
        }
    }
    return path;
}

// Takes the centre in pixels, so callers map and test the point first. Fill "none" with a stroke
// gives a ring; the default stroke gives a plain dot without stroke attributes.
void circle(std::string& out, Vec2 at, double r, std::string_view fill, std::string_view stroke = "none",
            double stroke_width = 0) {
    out += "<circle" + attribute("cx", at.x) + attribute("cy", at.y) + attribute("r", r) + attribute("fill", fill);
    if (stroke != "none") out += attribute("stroke", stroke) + attribute("stroke-width", stroke_width);
    out += "/>\n";
}

// The position is in pixels. With paint-order set to stroke, the white outline is painted under
// the letters and keeps them readable where they cross lines.
void label(std::string& out, Vec2 at, const std::string& text, std::string_view colour, std::string_view anchor,
           double size, bool bold = false) {
    out += "<text" + attribute("x", at.x) + attribute("y", at.y) + attribute("fill", colour) +
           attribute("font-size", size) + attribute("text-anchor", anchor) +
           R"( stroke="#ffffff" stroke-width="3" stroke-linejoin="round" paint-order="stroke")";
    if (bold) out += R"( font-weight="bold")";
    out += ">" + xml_text(text) + "</text>\n";
}

// One group of edges in their own style: the cycle's or the others, and of
// those only the fault's edges or all.
void draw_edge_group(std::string& out, const View& view, const Panel& panel, bool cycle, bool fault_only) {
    out += "<g fill=\"none\"" + attribute("stroke", cycle ? cycle_edge_colour : other_edge_colour) +
           attribute("stroke-width", cycle ? 2.5 : 1.5) + ">\n";
    for (const ViewEdge& e : view.edges) {
        // With fault_only set, the same styles are applied again to the fault's edges alone, which
        // draw_edges uses to restore their lines over the highlight.
        if (e.in_cycle != cycle || (fault_only && !is_fault_edge(view, e.number))) continue;
        const std::string d = edge_path(panel, e);
        if (d.empty()) continue;
        out += "<path d=\"" + d + "\"";
        // An unread middle point is tested first, so such an edge gets the grey dotted style even
        // if its shape is a chord.
        if (!e.mid_read) out += attribute("stroke", unread_edge_colour) + R"( stroke-dasharray="2 4")";
        else if (e.shape == EdgeShape::chord) out += R"( stroke-dasharray="8 4")";
        out += "/>\n";
    }
    out += "</g>\n";
}

void draw_edges(std::string& out, const View& view, const Panel& panel) {
    // Other edges come first and the cycle second, so the cycle lies on top where they meet.
    for (const bool cycle : {false, true}) draw_edge_group(out, view, panel, cycle, false);
    // The fault's edges over all others: a translucent highlight, then their own lines again.
    out += "<g id=\"" + std::string(panel.zoomed ? "zoom" : "main") + "-fault-edges\" fill=\"none\"" +
           attribute("stroke", fault_edge_colour) + " stroke-width=\"9\" stroke-opacity=\"0.55\" stroke-linecap=\"round\">\n";
    for (const ViewEdge& e : view.edges) {
        if (!is_fault_edge(view, e.number)) continue;
        const std::string d = edge_path(panel, e);
        if (!d.empty()) out += "<path d=\"" + d + "\"/>\n";
    }
    out += "</g>\n";
    for (const bool cycle : {false, true}) draw_edge_group(out, view, panel, cycle, true);
}

void draw_fault_geometry(std::string& out, const View& view, const Panel& panel) {
    const Fault& fault = view.fault;
    const Frame& f = panel.frame;
    if (fault.kind == FaultKind::middle_point) {
        // The edge may not have been read; then there is neither a bisector nor a name to draw.
        const ViewEdge* e = find_edge(view, fault.edge_1);
        if (e == nullptr) return;
        // The perpendicular bisector of the chord: where a halfway middle point lies.
        const Vec2 half{e->from.x / 2 + e->to.x / 2, e->from.y / 2 + e->to.y / 2};
        // The chord turned by a quarter: a chord (4, 2) gives (-2, 4), and their product -8 + 8 is
        // zero. Only the direction matters, as clip_line sets the length.
        const Vec2 across{-(e->to.y - e->from.y), e->to.x - e->from.x};
        Vec2 a;
        Vec2 b;
        // The bisector is an endless line, so even the main panel has to cut it, to its plain
        // window.
        const Box window = panel.zoomed ? panel.cut : f.window();
        if (clip_line(half, across, window, a, b)) {
            out += "<path d=\"M" + point_text(f.to_pixel(a)) + " L" + point_text(f.to_pixel(b)) + "\"" +
                   attribute("stroke", bisector_colour) + R"( stroke-width="1.5" stroke-dasharray="6 3" fill="none"/>)" + "\n";
        }
        // The dot marks the chord's midpoint, for comparison with the ringed middle point that was
        // read.
        if (visible(panel, half)) circle(out, f.to_pixel(half), 2.5, bisector_colour);
    }
    // The fault edges' names at their middle points.
    for (const ViewEdge& e : view.edges) {
        if (!is_fault_edge(view, e.number)) continue;
        // Without a middle point the name goes to the chord's midpoint, and the ring is left out.
        // Halving before adding keeps the sum finite: two coordinates of 1.5e308 would overflow if
        // added first.
        const Vec2 at = e.mid_read ? e.mid : Vec2{e.from.x / 2 + e.to.x / 2, e.from.y / 2 + e.to.y / 2};
        if (!visible(panel, at)) continue;
        const Vec2 p = f.to_pixel(at);
        if (e.mid_read) circle(out, p, 4, "none", fault_edge_colour, 2);
        // The two edges of a pair above and below: their middle points may
        // coincide; towards the panel's middle, so that the name stays inside.
        const bool first = e.number == view.fault.edge_1;
        const bool leftwards = p.x > f.left + f.width / 2;
        label(out, Vec2{leftwards ? p.x - 8 : p.x + 8, first ? p.y - 10 : p.y + 18}, "ребро " + std::to_string(e.number),
              fault_edge_colour, leftwards ? "end" : "start", 13, true);
    }
}

void draw_vertices(std::string& out, const View& view, const Panel& panel) {
    const Fault& fault = view.fault;
    out += "<g" + attribute("fill", vertex_colour) + ">\n";
    // Dots and numbers take separate passes, so that no vertex's dot covers a neighbour's number.
    for (const ViewVertex& v : view.vertices) {
        if (visible(panel, v.at)) circle(out, panel.frame.to_pixel(v.at), 3.5, vertex_colour);
    }
    out += "</g>\n";
    for (const ViewVertex& v : view.vertices) {
        if (!visible(panel, v.at)) continue;
        const Vec2 p = panel.frame.to_pixel(v.at);
        // The second of two coincident vertices is named on the other side.
        const bool second = fault.kind == FaultKind::coincident_vertices && v.number == fault.vertex_2;
        label(out, second ? Vec2{p.x - 6, p.y + 16} : Vec2{p.x + 6, p.y - 6}, std::to_string(v.number), vertex_colour,
              second ? "end" : "start", 12);
    }
}

void draw_fault_marks(std::string& out, const View& view, const Panel& panel) {
    const Fault& fault = view.fault;
    const Frame& f = panel.frame;
    // Draws a ring with a filled dot in it, for a place the verdict rests on; candidates get only
    // a smaller ring.
    auto mark = [&](Vec2 at, double ring) {
        if (!visible(panel, at)) return;
        const Vec2 p = f.to_pixel(at);
        circle(out, p, ring, "none", fault_ring_colour, 2);
        circle(out, p, 3.5, fault_point_colour);
    };
    switch (fault.kind) {
        case FaultKind::crossing:
            // Candidates come before the points, so a place in both lists has the larger ring and
            // the dot on top.
            for (Vec2 p : fault.candidates) {
                if (visible(panel, p)) circle(out, f.to_pixel(p), 6, "none", fault_ring_colour, 1.5);
            }
            for (Vec2 p : fault.points) mark(p, 8);
            break;
        case FaultKind::middle_point:
            // With an unread middle point there is no place to mark; the edge's highlight and name
            // still show it.
            if (const ViewEdge* e = find_edge(view, fault.edge_1); e != nullptr && e->mid_read) mark(e->mid, 8);
            break;
        case FaultKind::coincident_vertices:
            // Each vertex found gets a ring only, since its own dot is already drawn. Where the
            // two lie within a pixel, the rings merge in the main panel.
            for (int n : {fault.vertex_1, fault.vertex_2}) {
                const ViewVertex* v = find_vertex(view, n);
                if (v != nullptr && visible(panel, v->at)) circle(out, f.to_pixel(v->at), 10, "none", fault_ring_colour, 2);
            }
            break;
        case FaultKind::none:
            break;
    }
    // The exact opinion's own place: a square, unlike the checker's rings.
    for (const ExactMark& exact : view.exact) {
        // An opinion without a point appears only as a caption line. The offsets of 9 centre the
        // 18-pixel square on the point.
        if (!exact.has_point || !visible(panel, exact.point)) continue;
        const Vec2 p = f.to_pixel(exact.point);
        out += "<rect" + attribute("x", p.x - 9) + attribute("y", p.y - 9) + attribute("width", 18) +
               attribute("height", 18) + " fill=\"none\"" + attribute("stroke", exact_mark_colour) +
               " stroke-width=\"2.5\"/>\n";
    }
}

void draw_scale_bar(std::string& out, const Frame& f) {
    // The target is a fifth of the panel's shorter side: 144 pixels in the main panel and about 70
    // in the zoomed one.
    const ScaleBar bar = scale_bar(f.scale, std::min(f.width, f.height) / 5);
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // lengths.
    if (!(bar.pixels > 0)) return;
    // Under the panel, where no vertex can hide it.
    const double x = f.left;
    const double y = f.top + f.height + scale_band - 6;
    out += "<path d=\"M" + point_text({x, y - 5}) + " L" + point_text({x, y}) + " L" + point_text({x + bar.pixels, y}) +
           " L" + point_text({x + bar.pixels, y - 5}) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
    label(out, Vec2{x + bar.pixels + 8, y + 1}, bar.label, "#000000", "start", 12);
}

// The id must differ between panels, because the clip path is found by it within the document.
// Edges go lowest, then the fault's geometry, vertices and marks, so that marks stay visible.
void draw_panel(std::string& out, const View& view, const Panel& panel, const std::string& id) {
    const Frame& f = panel.frame;
    out += "<clipPath id=\"" + id + "-clip\"><rect" + attribute("x", f.left) + attribute("y", f.top) +
           attribute("width", f.width) + attribute("height", f.height) + "/></clipPath>\n";
    out += "<g id=\"" + id + "\" clip-path=\"url(#" + id + "-clip)\">\n";
    draw_edges(out, view, panel);
    draw_fault_geometry(out, view, panel);
    draw_vertices(out, view, panel);
    draw_fault_marks(out, view, panel);
    out += "</g>\n";
    // The border and the scale bar are outside the clipped group: the border covers line ends at
    // the rim, and the bar lies below the rectangle, where the clip would remove it.
    out += "<rect" + attribute("x", f.left) + attribute("y", f.top) + attribute("width", f.width) +
           attribute("height", f.height) + " fill=\"none\" stroke=\"#404040\" stroke-width=\"1\"/>\n";
    draw_scale_bar(out, f);
}

void draw_legend(std::string& out, const View& view, double left, double top) {
    struct Entry {
        std::string_view colour;
        double width;
        std::string_view dash;
        std::string_view text;
    };
    // These colours, widths and dashes repeat what draw_edge_group, draw_edges and
    // draw_fault_geometry write, so a style changed there has to be changed here too.
    const Entry entries[] = {
        {cycle_edge_colour, 2.5, "", "ребро гамильтонова цикла"},
        {other_edge_colour, 1.5, "", "другое ребро"},
        {other_edge_colour, 1.5, "8 4", "дуга без окружности: проверена как хорда"},
        {unread_edge_colour, 1.5, "2 4", "средняя точка не прочитана"},
        {fault_edge_colour, 9, "", "рёбра, о которых говорит вердикт"},
        {bisector_colour, 1.5, "6 3", "серединный перпендикуляр хорды"},
    };
    double y = top;
    for (const Entry& e : entries) {
        out += "<path d=\"M" + point_text({left, y}) + " L" + point_text({left + 36, y}) + "\" fill=\"none\"" +
               attribute("stroke", e.colour) + attribute("stroke-width", e.width);
        // Only the highlight entry is wider than 5, and it takes the same opacity as in
        // draw_edges.
        if (e.width > 5) out += " stroke-opacity=\"0.55\"";
        if (!e.dash.empty()) out += attribute("stroke-dasharray", e.dash);
        out += "/>\n";
        label(out, Vec2{left + 46, y + 4}, std::string(e.text), "#000000", "start", 12);
        y += 20;
    }
    // Symbols are centred at left + 18, the middle of the 36-pixel line samples above, with the
    // radii used by draw_fault_marks and draw_vertices.
    circle(out, Vec2{left + 18, y}, 8, "none", fault_ring_colour, 2);
    circle(out, Vec2{left + 18, y}, 3.5, fault_point_colour);
    label(out, Vec2{left + 46, y + 4}, "точка пересечения; неверная средняя точка", "#000000", "start", 12);
    y += 22;
    circle(out, Vec2{left + 18, y}, 6, "none", fault_ring_colour, 1.5);
    label(out, Vec2{left + 46, y + 4}, "другая вычисленная точка (не засчитана)", "#000000", "start", 12);
    y += 22;
    circle(out, Vec2{left + 18, y}, 3.5, vertex_colour);
    label(out, Vec2{left + 46, y + 4}, "вершина с номером", "#000000", "start", 12);
    if (!view.exact.empty()) {
        y += 22;
        out += "<rect" + attribute("x", left + 9) + attribute("y", y - 9) + attribute("width", 18) + attribute("height", 18) +
               " fill=\"none\"" + attribute("stroke", exact_mark_colour) + " stroke-width=\"2.5\"/>\n";
        label(out, Vec2{left + 46, y + 4}, "точный расчёт: первая встреча рёбер", "#000000", "start", 12);
    }
}

std::string fault_place(const Focus& focus) {
    return "Увеличено около (" + coordinate_text(focus.centre.x, 12) + "; " + coordinate_text(focus.centre.y, 12) + ")";
}

std::string window_side(const Focus& focus) {
    char side[32];
    std::snprintf(side, sizeof side, "%.3g", 2 * focus.half_size);
    return "сторона окна " + std::string(side);
}

}  // namespace

std::string xml_text(std::string_view text) {
    std::string out;
    // Writes a byte as a backslash, x and two hex digits, so 0x1B becomes \x1b: the reader sees
    // what was there and the XML stays well-formed.
    auto visible_byte = [&](unsigned char b) {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 15];
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            switch (b0) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&apos;"; break;
                default:
                    // XML 1.0 allows no control characters below 0x20 except tab, line feed and
                    // carriage return, not even as character references. DEL is permitted there
                    // but is shown as a code too.
                    if (b0 < 0x20 && b0 != '\t' && b0 != '\n' && b0 != '\r') visible_byte(b0);
                    else if (b0 == 0x7F) visible_byte(b0);
                    else out.push_back(static_cast<char>(b0));
            }
            ++i;
            continue;
        }
        // A well-formed, shortest UTF-8 sequence of a character XML allows.
        std::size_t length = 0;
        char32_t cp = 0;
        // A stray continuation byte or a lead byte from 0xF8 up matches none of these forms, keeps
        // length 0 and is rejected below.
        if ((b0 & 0xE0) == 0xC0) length = 2, cp = b0 & 0x1F;
        else if ((b0 & 0xF0) == 0xE0) length = 3, cp = b0 & 0x0F;
        else if ((b0 & 0xF8) == 0xF0) length = 4, cp = b0 & 0x07;
        // The length check also stops a sequence cut off by the end of the text, before the loop
        // reads past it.
        bool good = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; good && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) good = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (good) {
            // The smallest code point for each length, which rejects overlong forms: the bytes C0
            // 80 decode to 0, below 0x80. The test also rejects surrogates, the C1 controls,
            // U+FFFE and U+FFFF.
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            good = cp >= least[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE &&
                   cp != 0xFFFF && !(cp >= 0x80 && cp <= 0x9F);
        }
        if (!good) {
            visible_byte(b0);
            // Only the one byte is consumed, so that a valid character right after it survives:
            // the bytes C3 28 give \xc3 followed by an opening bracket.
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

PictureLayout picture_layout(const View& view) {
    PictureLayout layout;
    layout.width = picture_width;
    const Caption& c = view.caption;
    // The verdict lines must come first and be wrapped from this exact string, because render_svg
    // wraps it again to learn how many lines are bold.
    std::string verdict = c.verdict;
    if (!c.comment.empty()) verdict += " " + c.comment;
    for (const std::string& line : wrap(verdict, caption_line_chars)) layout.caption_lines.push_back(line);
    const std::string files = "Тест: " + c.input_name + "; вывод: " + c.output_name + "; ответ: " + c.answer_name;
    for (const std::string& line : wrap(files, caption_line_chars)) layout.caption_lines.push_back(line);
    int middle_points = 0;
    for (const ViewEdge& e : view.edges) middle_points += e.mid_read;
    std::string counts;
    if (!view.test_read) {
        counts = "Тест и рисунок не читались: вердикт вынесен по первым строкам";
    } else {
        counts = "Вершин: " + std::to_string(view.vertex_count) + " (прочитано координат: " +
                 std::to_string(view.vertices.size()) + "), рёбер: " + std::to_string(view.edge_count) +
                 " (прочитано средних точек: " + std::to_string(middle_points) + ")";
    }
    layout.caption_lines.push_back(counts);
    for (const ExactMark& exact : view.exact) {
        for (const std::string& line : wrap(exact.caption, caption_line_chars)) layout.caption_lines.push_back(line);
    }

    // The panels move down with the caption: three lines take 12 + 3 * 20 = 72 pixels, the panels
    // start at 72 + 22 + 4 = 98 and the picture is 98 + 720 + 26 + 12 = 856 high.
    const double caption_height = margin + caption_line_height * static_cast<double>(layout.caption_lines.size());
    const double panel_top = caption_height + heading_height + 4;
    layout.height = panel_top + main_size + scale_band + margin;
    layout.main = fit_frame(drawing_box(view), margin, panel_top, main_size, main_size, 24);
    layout.focus = fault_focus(view);
    // The focus stays in the layout even when no zoomed panel follows from it, so users of the
    // layout have to test zoom as well.
    if (layout.focus) {
        Box window;
        window.add(Vec2{layout.focus->centre.x - layout.focus->half_size, layout.focus->centre.y - layout.focus->half_size});
        window.add(Vec2{layout.focus->centre.x + layout.focus->half_size, layout.focus->centre.y + layout.focus->half_size});
        // A square of side 2 fitted without margin into 348 pixels gives 174 pixels per unit; it
        // is kept only if the main panel has at most 87.
        Frame zoom = fit_frame(window, zoom_left, panel_top, zoom_size, zoom_size, 0);
        // The exact centre: halving the window's corners may round it.
        zoom.centre = layout.focus->centre;
        // Only a real magnification is worth a second view.
        if (zoom.scale >= 2 * layout.main.scale) layout.zoom = zoom;
    }
    return layout;
}

std::string render_svg(const View& view) {
    const PictureLayout layout = picture_layout(view);
    std::string out;
    // A rough size guess that saves reallocations; the string still grows if the guess is too
    // small.
    out.reserve(4096 + view.edges.size() * 160);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" + attribute("width", layout.width) +
           attribute("height", layout.height) + " viewBox=\"0 0 " + fixed(layout.width) + " " + fixed(layout.height) +
           "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
    out += "<title>" + xml_text(view.caption.verdict + (view.caption.comment.empty() ? "" : " " + view.caption.comment)) +
           "</title>\n";
    out += "<rect x=\"0\" y=\"0\"" + attribute("width", layout.width) + attribute("height", layout.height) +
           attribute("fill", background_colour) + "/>\n";

    // The caption: verdict and comment first, in bold.
    const std::size_t verdict_lines = wrap(view.caption.verdict + (view.caption.comment.empty() ? "" : " " + view.caption.comment),
                                           caption_line_chars)
                                          .size();
    // The first verdict_lines entries are the verdict and its comment, larger and bold; the others
    // are smaller. Baselines lie 14 pixels below each line's top, at y = 26, 46 and so on.
    for (std::size_t i = 0; i < layout.caption_lines.size(); ++i) {
        out += "<text" + attribute("x", margin) + attribute("y", margin + caption_line_height * static_cast<double>(i) + 14) +
               attribute("font-size", i < verdict_lines ? 16.0 : 13.0) + (i < verdict_lines ? " font-weight=\"bold\"" : "") +
               " fill=\"#000000\">" + xml_text(layout.caption_lines[i]) + "</text>\n";
    }

    const Frame& main = layout.main;
    const Box shown = main.window();
    out += "<text" + attribute("x", main.left) + attribute("y", main.top - 8) + " font-size=\"12\" fill=\"#000000\">" +
           xml_text("Весь рисунок: x от " + coordinate_text(shown.x0, 10) + " до " + coordinate_text(shown.x1, 10) + ", y от " +
                    coordinate_text(shown.y0, 10) + " до " + coordinate_text(shown.y1, 10)) +
           "</text>\n";
    draw_panel(out, view, make_panel(main, false), "main");

    // Without a zoomed panel the legend takes its place at the top of the right column.
    double legend_top = main.top + 16;
    if (layout.zoom && layout.focus) {
        const Frame& zoom = *layout.zoom;
        out += "<text" + attribute("x", zoom.left) + attribute("y", zoom.top - 8) + " font-size=\"12\" fill=\"#000000\">" +
               xml_text(fault_place(*layout.focus)) + "</text>\n";
        draw_panel(out, view, make_panel(zoom, true), "zoom");
        // Aligned to the panel's right end, as the scale bar starts at the left of the same band.
        label(out, Vec2{zoom.left + zoom.width, zoom.top + zoom.height + scale_band - 5}, window_side(*layout.focus),
              "#000000", "end", 12);
        // Where the zoomed window lies in the whole drawing (at least a few pixels).
        const Vec2 c = main.to_pixel(layout.focus->centre);
        // A focus of half size 0.001 at 100 pixels per unit would be 0.2 pixels wide; the minimum
        // of 10 keeps the dashed square visible.
        const double side = std::max(2 * layout.focus->half_size * main.scale, 10.0);
        if (finite(c)) {
            out += "<rect" + attribute("x", c.x - side / 2) + attribute("y", c.y - side / 2) + attribute("width", side) +
                   attribute("height", side) + " fill=\"none\"" + attribute("stroke", fault_ring_colour) +
                   " stroke-width=\"1\" stroke-dasharray=\"3 2\"/>\n";
        }
        // The legend then starts 348 + 26 + 24 = 398 pixels below the panels' top. Its last
        // possible symbol is 6 * 20 + 3 * 22 = 186 further down, at 584, still above the main
        // panel's lower edge at 720.
        legend_top = zoom.top + zoom.height + scale_band + 24;
    }
    draw_legend(out, view, zoom_left, legend_top);
    out += "</svg>\n";
    return out;
}

}  // namespace arc_view
