// Writing the picture file: the SVG as it is, or turned into PNG by
// rsvg-convert (librsvg) run as a separate program. The file is written as
// the checker writes its result file (arbiton::replace_file): whole or not
// at all, and an existing device or pipe directly.
#pragma once

#include <string>
#include <vector>

namespace arc_view {

// Whether the picture is to be a PNG: asked for, or named *.png (any case).
bool wants_png(const std::string& path, bool asked);

// The program that turns SVG into PNG, and its arguments for writing to
// output_path; the SVG comes on its standard input.
std::vector<std::string> png_converter_command(const std::string& output_path);

// Writes svg (or its PNG rendering) to path. Refuses a path that is one of
// the protected files (the checker's three files: a picture must never
// replace them). On failure returns false with a message in error and leaves
// whatever was at path untouched.
bool write_picture(const std::string& svg, const std::string& path, bool png,
                   const std::vector<std::string>& protected_paths, std::string& error);

}  // namespace arc_view
