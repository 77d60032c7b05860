// The arc checker in-process on small drawings decoded from the bytes,
// against the plain model of arc_checker/tests/arc_model.h: the console bytes
// and the exit code must be the model's.
//
// Input layout: byte 0: bits 0-2 the number of vertices less 2 (2..9), bit 3
// set for a jury's "NO"; byte 1: the number of chords (0..15, low 4 bits).
// Then per vertex 4 bytes: x and y, each a signed byte on a grid (quarter
// units, or hundred-thousandths when bit 7 of the next byte is set) and a
// nudge byte (see nudge). Then per chord 2 bytes of ends and 2 of shape, and
// per cycle side (i, i+1) 2 bytes of shape. The chords come first in the edge
// list, then the cycle's sides; missing bytes read as 0.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "arc_model.h"
#include "byte_reader.h"
#include "fast_pass/fast_pass.h"
#include "judge/flow.h"
#include "mem_file.h"

namespace {

using fuzz::Bytes;

// Moves v by a few ulps, or by an amount near a tolerance of the checker.
double nudge(double v, std::uint8_t code) {
    static const double offsets[] = {0, 1e-6, 5e-6, 1e-5, 1e-7, 2.5e-7, 1e-3, 0.5};
    switch (code >> 5) {
        case 0: return v;
        case 1: {
            const int steps = (code & 7) - 4;
            for (int i = 0; i < std::abs(steps); ++i) v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
            return v;
        }
        default: {
            const double o = offsets[code & 7] * (1 + ((code >> 3) & 3) * 0.0625);
            return (code & 0x80) ? v - o : v + o;
        }
    }
}

std::string real_text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

struct P {
    double x, y;
};

// A middle point from two shape bytes: the chord's midpoint, or an arc's
// bulge to either side, then nudged.
P middle(P a, P b, std::uint8_t shape, std::uint8_t nudge_code) {
    static const double bulges[] = {0, 0, 1, -1, 0.25, -0.5, 2, 1e-6};
    const double bulge = bulges[shape & 7] * (1 + (shape >> 3) * 0.125);
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    P m{mx - (b.y - a.y) * bulge / 2, my + (b.x - a.x) * bulge / 2};
    if (nudge_code & 0x10) m.y = nudge(m.y, nudge_code); else m.x = nudge(m.x, nudge_code);
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::MemFile input_file("fuzz_arc_input");
    static const fuzz::MemFile output_file("fuzz_arc_output");
    static const fuzz::MemFile answer_file("fuzz_arc_answer");
    if (size < 2) return -1;

    Bytes in{data, size};
    const std::uint8_t head = in.next();
    const int n = 2 + (head & 7);
    const bool jury_no = head & 8;
    const int chords = in.next() & 15;
    std::vector<P> vertices;
    for (int v = 0; v < n; ++v) {
        double xy[2];
        for (double& c : xy) {
            const auto grid = static_cast<std::int8_t>(in.next());
            const std::uint8_t code = in.next();
            c = nudge((code & 0x80) && (code >> 5) == 0 ? grid * 1e-5 : grid * 0.25, code);
        }
        vertices.push_back({xy[0], xy[1]});
    }
    std::vector<std::pair<int, int>> edges;
    std::vector<P> mids;
    for (int k = 0; k < chords; ++k) {
        const int a = in.next() % n, b = in.next() % n;
        const std::uint8_t shape = in.next(), code = in.next();
        // Only true chords: a side of the cycle must be listed once.
        if (a == b || (a + 1) % n == b || (b + 1) % n == a) continue;
        edges.push_back({a, b});
        mids.push_back(middle(vertices[a], vertices[b], shape, code));
    }
    for (int i = 0; i < (n == 2 ? 1 : n); ++i) {
        const int a = i, b = (i + 1) % n;
        const std::uint8_t shape = in.next(), code = in.next();
        edges.push_back({a, b});
        mids.push_back(middle(vertices[a], vertices[b], shape, code));
    }

    arc_model::Files f;
    f.input = std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
    for (auto [a, b] : edges) f.input += std::to_string(a + 1) + " " + std::to_string(b + 1) + "\n";
    for (int i = 1; i <= n; ++i) f.input += std::to_string(i) + " ";
    f.output = "YES\n";
    for (const P& p : vertices) f.output += real_text(p.x) + " " + real_text(p.y) + "\n";
    for (const P& p : mids) f.output += real_text(p.x) + " " + real_text(p.y) + "\n";
    f.answer = jury_no ? "NO\n" : "YES\n";
    f.input_name = input_file.path;
    f.output_name = output_file.path;
    f.answer_name = answer_file.path;
    const arc_model::Outcome expected = arc_model::judge_files(f);

    input_file.set(f.input);
    output_file.set(f.output);
    answer_file.set(f.answer);
    const arbiton::testing::CheckRun run = arbiton::testing::run_check(
        {"arc_checker", input_file.path, output_file.path, answer_file.path},
        [] { arc::run_arc_check(arc::fast_crossing_pass); });
    const int exit_code = run.exit_code;
    const std::string& console = run.console;
    if (exit_code != expected.exit_code || console != expected.console) {
        std::fprintf(stderr, "fuzz_arc: the checker differs from the model\nmodel: exit %d, console %s\nreal:  exit %d, console %s\n",
                     expected.exit_code, arbiton::cp866_to_utf8(expected.console).c_str(), exit_code,
                     arbiton::cp866_to_utf8(console).c_str());
        std::fprintf(stderr, "--- input\n%s--- output\n%s--- answer\n%s", f.input.c_str(), f.output.c_str(),
                     f.answer.c_str());
        std::abort();
    }
    return 0;
}
