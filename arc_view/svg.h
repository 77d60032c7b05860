// The picture as a standalone SVG document: a pure function of the view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "view.h"

namespace arc_view {

// Colours a test of the rendered picture can look for.
inline constexpr std::string_view background_colour = "#ffffff";
inline constexpr std::string_view vertex_colour = "#000000";
inline constexpr std::string_view cycle_edge_colour = "#1f5fbf";
inline constexpr std::string_view other_edge_colour = "#8c8c8c";
inline constexpr std::string_view fault_point_colour = "#ff00ff";

// The picture's parts: the caption on top, the whole drawing on the left and,
// when the fault has a place, the zoomed window on it on the right.
struct PictureLayout {
    double width = 0;
    double height = 0;
    std::vector<std::string> caption_lines;  // UTF-8, not yet escaped
    Frame main;
    std::optional<Focus> focus;
    std::optional<Frame> zoom;
};
PictureLayout picture_layout(const View& view);

std::string render_svg(const View& view);

// text as XML character data: valid UTF-8, & < > " ' escaped, and bytes that
// are not UTF-8 or characters XML forbids (controls other than tab, line
// feed and carriage return) written visibly as \xNN.
std::string xml_text(std::string_view text);

}  // namespace arc_view
