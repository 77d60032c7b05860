// arc_view on hostile inputs, two ways, chosen by bit 0 of byte 0:
//  0: the rest is the test input, the contestant's output and the jury's
//     answer, split at the first two NUL bytes (missing parts are empty).
//     arc_view's judgement must give the console bytes of arc_checker run
//     in-process on the same files, and its picture must be sound.
//  1: the rest is decoded straight into a view (any doubles, NaN and
//     infinities included, any fault, any caption bytes, an exact
//     opinion's caption line and mark): the picture must be sound.
// Sound: valid UTF-8 throughout, as many '<' as '>' (texts are escaped), no
// NaN or infinity in any attribute, and the document closed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "byte_reader.h"
#include "check_view.h"
#include "fast_pass/fast_pass.h"
#include "judge/flow.h"
#include "mem_file.h"
#include "svg.h"

namespace {

using fuzz::Bytes;

// Any double, from its 8 bytes.
double real(Bytes& in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | in.next();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Up to 39 bytes of any value.
std::string text(Bytes& in) {
    const std::size_t length = in.next() % 40;
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(in.next()));
    return s;
}

[[noreturn]] void fail(const char* what, const std::string& svg) {
    std::fprintf(stderr, "fuzz_arc_view: %s\n--- picture\n%s\n", what, svg.c_str());
    std::abort();
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void check_picture(const arc_view::View& view) {
    const std::string svg = arc_view::render_svg(view);
    if (!valid_utf8(svg)) fail("not UTF-8", svg);
    std::size_t opened = 0;
    std::size_t closed = 0;
    for (char c : svg) {
        opened += c == '<';
        closed += c == '>';
    }
    if (opened != closed) fail("unbalanced < and >", svg);
    if (svg.size() < 7 || svg.compare(svg.size() - 7, 7, "</svg>\n") != 0) fail("not closed", svg);
    // Attribute values: from '="' to the next '"'.
    for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 2)) {
        const std::size_t end = svg.find('"', at + 2);
        if (end == std::string::npos) fail("an attribute without its end", svg);
        const std::string value = svg.substr(at + 2, end - at - 2);
        if (value.find("nan") != std::string::npos || value.find("inf") != std::string::npos) {
            fail("NaN or infinity in an attribute", svg);
        }
    }
}

arc_view::Vec2 point(Bytes& in, const arc_view::View& view) {
    // Mostly a vertex, so that edges join vertices as in a real view.
    const std::uint8_t pick = in.next();
    if (pick < 160 && !view.vertices.empty()) return view.vertices[pick % view.vertices.size()].at;
    return arc_view::Vec2{real(in), real(in)};
}

void fuzz_view(Bytes& in) {
    arc_view::View view;
    view.test_read = in.next() & 1;
    const int vertices = in.next() % 8;
    for (int v = 1; v <= vertices; ++v) view.vertices.push_back({v, {real(in), real(in)}});
    const int edges = in.next() % 8;
    for (int k = 1; k <= edges; ++k) {
        arc_view::ViewEdge e;
        e.number = k;
        e.from = point(in, view);
        e.to = point(in, view);
        e.mid = arc_view::Vec2{real(in), real(in)};
        const std::uint8_t kind = in.next();
        e.shape = static_cast<arc_view::EdgeShape>(kind % 3);
        e.mid_read = kind & 4;
        e.in_cycle = kind & 8;
        e.centre = arc_view::Vec2{real(in), real(in)};
        e.radius = real(in);
        view.edges.push_back(e);
    }
    arc_view::Fault& fault = view.fault;
    fault.kind = static_cast<arc_view::FaultKind>(in.next() % 4);
    fault.edge_1 = in.next() % 10;
    fault.edge_2 = in.next() % 10;
    fault.vertex_1 = in.next() % 10;
    fault.vertex_2 = in.next() % 10;
    for (int i = in.next() % 3; i > 0; --i) fault.points.push_back({real(in), real(in)});
    for (int i = in.next() % 3; i > 0; --i) fault.candidates.push_back({real(in), real(in)});
    view.caption = arc_view::Caption{text(in), text(in), text(in), text(in), text(in)};
    // The exact opinion's caption line and mark, anywhere.
    for (int i = in.next() % 2; i > 0; --i) {
        const std::string caption = text(in);
        const bool has_point = in.next() & 1;
        view.exact.push_back(arc_view::ExactMark{caption, has_point, {real(in), real(in)}});
    }
    check_picture(view);
}

void fuzz_files(Bytes& in) {
    static const fuzz::MemFile input_file("fuzz_arc_view_input");
    static const fuzz::MemFile output_file("fuzz_arc_view_output");
    static const fuzz::MemFile answer_file("fuzz_arc_view_answer");
    const std::string_view rest(reinterpret_cast<const char*>(in.data + in.at), in.size - in.at);
    const std::size_t first = rest.find('\0');
    const std::size_t second = first == std::string_view::npos ? first : rest.find('\0', first + 1);
    const std::string_view input = rest.substr(0, first);
    const std::string_view output =
        first == std::string_view::npos ? std::string_view() : rest.substr(first + 1, second - first - 1);
    const std::string_view answer = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    input_file.set(input);
    output_file.set(output);
    answer_file.set(answer);

    // arc_checker as its main runs it, without a result file.
    const char* argv[] = {"arc_checker", input_file.path.c_str(), output_file.path.c_str(), answer_file.path.c_str()};
    arbiton::testing::take_console_bytes();
    try {
        arbiton::start_check(4, argv);
        arc::run_arc_check(arc::fast_crossing_pass);
    } catch (const arbiton::testing::RunEnded&) {
    }
    const std::string checker_console = arbiton::testing::take_console_bytes();

    const arc_view::CheckedView checked = arc_view::check_files(input_file.path, output_file.path, answer_file.path);
    if (checked.console != checker_console) {
        std::fprintf(stderr, "fuzz_arc_view: arc_view's console differs from arc_checker's\nchecker:  %s\narc_view: %s\n",
                     arbiton::cp866_to_utf8(checker_console).c_str(), arbiton::cp866_to_utf8(checked.console).c_str());
        std::abort();
    }
    check_picture(checked.view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool captured = (arbiton::testing::capture_runs(), true);
    (void)captured;
    if (size < 1) return -1;
    Bytes in{data, size};
    if (in.next() & 1) fuzz_view(in);
    else fuzz_files(in);
    return 0;
}
