// The arc checker's fast crossing pass against the literal one on small
// drawings decoded from the bytes: the same first crossing pair (i, j) and
// the same number of "." marks on every drawing the checker hands to its
// crossing pass.
//
// The drawing is written as the three files and read back by the checker
// itself (judge_arc_check), so the compared Problem and Drawing hold exactly
// the checker's stored values, and only drawings that pass its coordinate
// limit, middle-point and coincidence tests are compared; a difference is
// reproduced by the files it prints.
//
// Input layout: byte 0: bits 0-2 the number of vertices less 3 (3..8, taken
// modulo 6), bits 3-5 the number of chords (0..7), bit 6 set for vertices on
// one circle; byte 1: the scale (see scale_of); byte 2: the offset (see
// offset_of). Then per vertex 6 bytes: x and y, each a little-endian signed
// 16-bit grid value in 1/256 units and a nudge byte (on one circle the x
// value is the vertex's angle, in 1/65536 turns, and y is unused). Then per
// chord 2 bytes of ends and a shape, and per cycle side (i, i+1) a shape; a
// shape is 2 bytes (bulge, nudge) and 2 more for a free middle point.
// Missing bytes read as 0.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "arbiton/arbiton.h"
#include "byte_reader.h"
#include "drawing_kit.h"
#include "fast_pass/fast_pass.h"
#include "judge/flow.h"
#include "mem_file.h"
#include "judge/validation.h"

namespace {

using fuzz::Bytes;

// A generated position, in plain doubles: it reaches the checker only as text.
using P = drawing_kit::Pt;

// Two bytes, low first, as a signed grid value.
std::int16_t next_grid(Bytes& in) {
    const unsigned low = in.next();
    const unsigned high = in.next();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// Moves v by up to 8 ulps, by an amount near a tolerance of the checker, or
// by a tiny relative amount (the tolerances are absolute, rounding relative).
double nudge(double v, std::uint8_t code) {
    static const double offsets[] = {1e-6, 5e-7, 1e-5, 5e-6, 1e-7, 2e-6, 1e-3, 1e-9};
    const double sign = (code & 8) ? -1 : 1;
    switch (code >> 6) {
        case 0: return v;
        case 1: {
            const int steps = (code & 15) - 8;
            for (int i = 0; i < std::abs(steps); ++i) v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
            return v;
        }
        case 2: return v + sign * offsets[code & 7];
        default: return v * (1 + sign * std::ldexp(1.0, -20 - (code & 7) * 4));
    }
}

// The drawing's scale: 1e-10.7 up to 1e29 in sixths of a decade, and from
// 240 on 1e100 up to 1e145, where the pass's double bounds near their limits.
double scale_of(std::uint8_t code) {
    if (code >= 240) return std::pow(10.0, 100 + (code - 240) * 3.0);
    return std::pow(10.0, (code - 64) / 6.0);
}

// The offset of the whole drawing in grid units: none unless bit 7 is set;
// then 10^(bits 2-5) on x (sign bit 0) and, with bit 1, on y (sign bit 6):
// far from the origin the coordinates lose their low bits.
P offset_of(std::uint8_t code) {
    if (!(code & 0x80)) return {0, 0};
    const double size = std::pow(10.0, (code >> 2) & 15);
    return {(code & 1) ? -size : size, (code & 2) ? ((code & 0x40) ? -size : size) : 0};
}

// The circle all vertices lie on, when they do.
struct Ring {
    bool on = false;
    P centre{};
    double radius = 0;
};

// A middle point: the chord's midpoint moved across it by a bulge factor
// (flat to semicircle and beyond), a free point in the chord's frame, mostly
// not halfway, or, with the vertices on one circle, the point of that circle
// on either side of the chord (arcs of one circle are the pairs that write
// "." marks); then one coordinate nudged.
P middle(Bytes& in, P a, P b, const Ring& ring) {
    static const double bulges[] = {0, 1, -1, 0.5, -0.5, 2, -2, 1e-3, -1e-3, 1e-6, -1e-6, 1e-9, -1e-9, 1e-12, -1e-12, 4};
    const std::uint8_t shape = in.next();
    const std::uint8_t code = in.next();
    const double dx = b.x - a.x, dy = b.y - a.y;
    P m{};
    if ((shape & 0xC0) == 0x80 && ring.on) {
        // Towards the chord's midpoint from the centre, or along the chord's
        // normal for a diameter; bit 0 takes the other side.
        double ux = (a.x + b.x) / 2 - ring.centre.x, uy = (a.y + b.y) / 2 - ring.centre.y;
        if (std::hypot(ux, uy) <= 1e-9 * ring.radius) ux = -dy, uy = dx;
        const double length = std::hypot(ux, uy);
        const double side = (shape & 1) ? -1 : 1;
        m = {ring.centre.x + side * ring.radius * ux / length, ring.centre.y + side * ring.radius * uy / length};
    } else if ((shape & 0xC0) == 0xC0) {
        const double along = static_cast<std::int8_t>(in.next()) / 16.0;
        const double across = static_cast<std::int8_t>(in.next()) / 16.0;
        m = {a.x + dx * along - dy * across, a.y + dy * along + dx * across};
    } else {
        const double bulge = bulges[shape & 15] * (1 + ((shape >> 4) & 3) * 0.3);
        m = {(a.x + b.x) / 2 - dy * bulge / 2, (a.y + b.y) / 2 + dx * bulge / 2};
    }
    if (code & 0x20) m.y = nudge(m.y, code); else m.x = nudge(m.x, code);
    return m;
}

// The three files of one check.
struct Files {
    std::string input;
    std::string output;
    std::string answer;
};

Files decode(Bytes& in) {
    const std::uint8_t head = in.next();
    const int n = 3 + (head & 7) % 6;
    const int chords = (head >> 3) & 7;
    const double scale = scale_of(in.next());
    const P offset = offset_of(in.next());
    Ring ring;
    ring.on = head & 0x40;
    ring.centre = {offset.x * scale, offset.y * scale};
    ring.radius = 100 * scale;
    std::vector<P> vertices;
    for (int v = 0; v < n; ++v) {
        const double gx = next_grid(in) / 256.0;
        const std::uint8_t code_x = in.next();
        const double gy = next_grid(in) / 256.0;
        const std::uint8_t code_y = in.next();
        P p{(gx + offset.x) * scale, (gy + offset.y) * scale};
        if (ring.on) {
            const double angle = gx / 256.0 * 2 * std::numbers::pi;
            p = {ring.centre.x + ring.radius * std::cos(angle), ring.centre.y + ring.radius * std::sin(angle)};
        }
        vertices.push_back({nudge(p.x, code_x), nudge(p.y, code_y)});
    }
    std::vector<std::pair<int, int>> edges;
    std::vector<P> mids;
    for (int k = 0; k < chords; ++k) {
        const int a = in.next() % n, b = in.next() % n;
        const P m = middle(in, vertices[a], vertices[b], ring);
        // Only true chords: a side of the cycle must be listed once.
        if (a == b || (a + 1) % n == b || (b + 1) % n == a) continue;
        edges.push_back({a, b});
        mids.push_back(m);
    }
    for (int a = 0; a < n; ++a) {
        const int b = (a + 1) % n;
        edges.push_back({a, b});
        mids.push_back(middle(in, vertices[a], vertices[b], ring));
    }

    std::vector<int> cycle;
    for (int i = 0; i < n; ++i) cycle.push_back(i);
    const drawing_kit::DrawingTexts texts = drawing_kit::drawing_texts(vertices, edges, cycle, mids);
    Files f;
    f.input = texts.input;
    f.output = texts.output;
    f.answer = "YES\n";
    return f;
}

// The checker's three streams; on the heap once (three read blocks).
struct Streams {
    arbiton::CheckStream input;
    arbiton::CheckStream output;
    arbiton::CheckStream answer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::MemFile input_file("fuzz_fast_pass_input");
    static const fuzz::MemFile output_file("fuzz_fast_pass_output");
    static const fuzz::MemFile answer_file("fuzz_fast_pass_answer");
    static const std::unique_ptr<Streams> streams = std::make_unique<Streams>();
    if (size < 3) return -1;

    Bytes in{data, size};
    const Files f = decode(in);
    input_file.set(f.input);
    output_file.set(f.output);
    answer_file.set(f.answer);
    arbiton::open_stream(streams->input, input_file.path, arbiton::role_input);
    arbiton::open_stream(streams->output, output_file.path, arbiton::role_output);
    arbiton::open_stream(streams->answer, answer_file.path, arbiton::role_answer);
    const arc::ArcCheck check =
        arc::judge_arc_check(streams->input, streams->output, streams->answer, arc::literal_crossing_pass);
    streams->input.close();
    streams->output.close();
    streams->answer.close();

    // Only a drawing the checker read whole and found sound up to its
    // crossing pass (coordinates within range, every middle point halfway, no
    // coincident vertices) reaches the pass.
    const arc::Fault fault = check.judgement.fault;
    if (!check.drawing_read || check.drawing.failure || (fault != arc::Fault::none && fault != arc::Fault::crossing_edges)) {
        return 0;
    }
    const arc::Problem& problem = check.problem.problem;
    const arc::Drawing& drawing = check.drawing.drawing;
    const arc::CrossingPass literal = arc::literal_crossing_pass(problem, drawing);
    const arc::CrossingPass fast = arc::fast_crossing_pass(problem, drawing);
    if (literal.first != fast.first || literal.second != fast.second || literal.dots != fast.dots) {
        std::fprintf(stderr,
                     "fuzz_fast_pass: the fast crossing pass differs from the literal one\n"
                     "literal: pair (%d, %d), %d dots\nfast:    pair (%d, %d), %d dots\n",
                     literal.first, literal.second, literal.dots, fast.first, fast.second, fast.dots);
        std::fprintf(stderr, "--- input\n%s--- output\n%s--- answer\n%s", f.input.c_str(), f.output.c_str(),
                     f.answer.c_str());
        std::abort();
    }
    return 0;
}
