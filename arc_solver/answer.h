// The answer file: "NO", or "YES" and the drawing in the contestant's
// format, so that it is both the jury's answer and a reference output.
#pragma once

#include <string>

#include "drawing.h"

namespace arc_solver {

// "YES" and the drawing: a line per vertex, then a line per edge's middle
// point, "x y" each. Every number reads back as the same double: a plain
// decimal of at most 12 places for a coordinate on the drawing's grid of
// written units (the vertices' and the arcs' middle points'), else the
// shortest decimal that does (at most 17 significant digits). CR LF line
// ends.
std::string yes_answer(const Drawing& drawing);

// "NO" and a line end.
std::string no_answer();

}  // namespace arc_solver
