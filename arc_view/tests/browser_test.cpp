// The pictures as real renderers draw them: headless Chromium and
// rsvg-convert (arc_view --png) render two cases, and the pixels at the
// crossing point the checker computed, at vertices, on an arc and on empty
// paper must have the colours of those marks. The pixel positions come from
// the picture's own layout of the checker's judgement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "check_view.h"
#include "layout.h"
#include "process.h"
#include "svg.h"
#include "tools.h"

namespace fs = std::filesystem;

namespace arc_view {
namespace {

using testing::colour;
using testing::Image;

// ARBITON_PROGRAMS_DIR and ARBITON_CASES_DIR are macros the build must define; every path to the
// program and to the cases starts from them.
const std::string arc_view_program = std::string(ARBITON_PROGRAMS_DIR) + "/arc_view";
const fs::path arc_cases = fs::path(ARBITON_CASES_DIR) / "arc_checker";

// One case judged inside the test process. The checks take their expected pixel positions from
// here, while the rendered picture comes from a separate run of arc_view on the same files.
struct Judged {
    CheckedView checked;
    PictureLayout layout;
    std::vector<std::string> files;  // the case's three files, absolute
};

// Runs the checker on the case's three files, then lays out the resulting view. The order matters:
// picture_layout reads the view that check_files has just filled in.
Judged judge_case(const std::string& name) {
    Judged j;
    // The order input, output, answer is relied on twice: by the indices passed to check_files and
    // by make_picture, which appends the list to the command line as it stands.
    for (const char* file : {"input.txt", "output.txt", "answer.txt"}) j.files.push_back((arc_cases / name / file).string());
    j.checked = check_files(j.files[0], j.files[1], j.files[2]);
    j.layout = picture_layout(j.checked.view);
    return j;
}

// arc_view's own picture of the case: the same file names, so the same layout.
bool make_picture(const Judged& j, const std::vector<std::string>& options, const std::string& picture) {
    std::vector<std::string> args = options;
    args.insert(args.end(), j.files.begin(), j.files.end());
    args.push_back(picture);
    const e2e::RunResult r = e2e::run_program(arc_view_program, args, fs::path(picture).parent_path().string(), 60);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. The
    // bool lets the calling test stop itself.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.exit_code == 0;
}

// The converted image is read from pngtopnm's standard output, so no second file is made. Callers
// must test the optional before using it.
std::optional<Image> png_pixels(const std::string& png, const std::string& pngtopnm) {
    const e2e::RunResult r = e2e::run_program(pngtopnm, {png}, fs::path(png).parent_path().string(), 60);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return testing::read_ppm(r.out);
}

// A missing vertex is recorded as a failure and the origin is returned, so the caller goes on
// without dereferencing null.
Vec2 vertex(const View& view, int number) {
    const ViewVertex* v = find_vertex(view, number);
    EXPECT_NE(v, nullptr) << "vertex " << number;
    return v != nullptr ? v->at : Vec2{};
}

void expect_colour(const Image& image, Vec2 pixel, const std::string& want, int tolerance, const std::string& what) {
    const testing::Rgb got = image.at_point(pixel.x, pixel.y);
    EXPECT_LE(testing::colour_distance(got, colour(want)), tolerance)
        << what << " at pixel (" << pixel.x << ", " << pixel.y << "): got " << got.r << "," << got.g << "," << got.b
        << ", want " << want;
}

// The square whose diagonals cross at (5, 5).
void check_square(const Judged& j, const Image& image) {
    const View& view = j.checked.view;
    // A failed ASSERT leaves only this check, not the calling test. These two guard the reads of
    // points[0] below.
    ASSERT_EQ(view.fault.kind, FaultKind::crossing);
    ASSERT_EQ(view.fault.points.size(), 1U);
    EXPECT_EQ(view.fault.points[0].x, 5);
    EXPECT_EQ(view.fault.points[0].y, 5);
    const Frame& main = j.layout.main;
    expect_colour(image, main.to_pixel(view.fault.points[0]), std::string(fault_point_colour), 40, "the crossing point");
    for (int v = 1; v <= 4; ++v) {
        expect_colour(image, main.to_pixel(vertex(view, v)), std::string(vertex_colour), 40, "vertex " + std::to_string(v));
    }
    // (2, 5) is level with the crossing and three units to its left. Flat paper has no blended
    // edges, hence a tolerance of 10 where the marks get 40.
    expect_colour(image, main.to_pixel({2, 5}), std::string(background_colour), 10, "the paper inside the square");
}

// Two arcs from vertex 1 that the checker finds crossing a few millionths
// from it: the zoomed view shows the point apart from the vertex.
void check_disputed_arcs(const Judged& j, const Image& image) {
    const View& view = j.checked.view;
    ASSERT_EQ(view.fault.kind, FaultKind::crossing);
    ASSERT_EQ(view.fault.points.size(), 1U);
    // The layout has a zoomed frame only when the fault has a place, so this must hold before the
    // dereference below.
    ASSERT_TRUE(j.layout.zoom.has_value());
    const Frame& zoom = *j.layout.zoom;
    const Frame& main = j.layout.main;
    const Vec2 cross = view.fault.points[0];
    expect_colour(image, zoom.to_pixel(cross), std::string(fault_point_colour), 40, "the crossing point, zoomed");
    expect_colour(image, zoom.to_pixel(vertex(view, 1)), std::string(vertex_colour), 40, "vertex 1, zoomed");
    // The gap is measured in pixels of the zoomed frame. For points 4 millionths apart, more than
    // 20 pixels means a scale above 5 million pixels per unit.
    const double apart = std::hypot(zoom.to_pixel(cross).x - zoom.to_pixel(vertex(view, 1)).x,
                                    zoom.to_pixel(cross).y - zoom.to_pixel(vertex(view, 1)).y);
    EXPECT_GT(apart, 20) << "the zoom must tell the crossing point from the vertex";
    // At the main frame's scale vertex 1 and the crossing fall practically on one spot, so another
    // vertex is looked at here.
    expect_colour(image, main.to_pixel(vertex(view, 3)), std::string(vertex_colour), 40, "vertex 3");
    // Edge 2, an arc of the cycle, passes through its middle point.
    const ViewEdge* arc = find_edge(view, 2);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->shape, EdgeShape::arc);
    const Vec2 mid = main.to_pixel(arc->mid);
    // A thin curve may miss the exact pixel and blend with the paper, so the closest colour near
    // the point is taken, with a looser limit than for the filled marks.
    EXPECT_LE(image.nearest_distance(mid.x, mid.y, 2, colour(std::string(cycle_edge_colour))), 60)
        << "the arc does not pass through its middle point";
}

// The name is both the case's folder under arc_cases and the stem of the picture files; the check
// receives the judged case and the decoded pixels.
struct Fixture {
    const char* name;
    void (*check)(const Judged&, const Image&);
};
// Both tests below walk this table, so a new row is checked with Chromium and with rsvg-convert.
const Fixture fixtures[] = {
    {"square_diagonals_cross", check_square},
    {"arcs_meeting_at_a_vertex_crossing_by_model_rounding", check_disputed_arcs},
};

TEST(Chromium, RendersTheFaultWhereTheCheckerFoundIt) {
    const std::string chromium = testing::find_program({"chromium", "chromium-browser", "google-chrome"});
    ARC_VIEW_NEED_TOOL(chromium, "chromium");
    const std::string pngtopnm = testing::find_program({"pngtopnm"});
    ARC_VIEW_NEED_TOOL(pngtopnm, "pngtopnm (Debian: netpbm)");
    const std::string tmp = e2e::make_temp_dir();
    // Its own profile under the build folder, never the user's.
    const std::string profile = std::string(ARBITON_BUILD_DIR) + "/chromium-profile-" + std::to_string(::getpid());
    // The renders run one after another and share the profile; the process id in its name keeps
    // test processes running at the same time apart.
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const Judged j = judge_case(f.name);
        const std::string svg = tmp + "/" + f.name + ".svg";
        const std::string png = tmp + "/" + f.name + ".png";
        ASSERT_TRUE(make_picture(j, {}, svg));
        // Rounded up to whole pixels so the window doesn't cut the picture: a width of 640.2 would
        // give 641.
        const int width = static_cast<int>(std::ceil(j.layout.width));
        const int height = static_cast<int>(std::ceil(j.layout.height));
        // A scale factor of 1 keeps one layout unit to one pixel, which the computed positions
        // depend on; hidden scrollbars leave the whole window to the picture.
        const e2e::RunResult r = e2e::run_program(
            chromium,
            {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--force-device-scale-factor=1",
             "--user-data-dir=" + profile, "--window-size=" + std::to_string(width) + "," + std::to_string(height),
             "--screenshot=" + png, "file://" + svg},
            tmp, 180);
        ASSERT_FALSE(r.timed_out);
        // Success is judged by the screenshot's existence; the exit code only goes into the
        // message.
        ASSERT_TRUE(fs::exists(png)) << "chromium made no screenshot (exit " << r.exit_code << "): " << r.err;
        const std::optional<Image> image = png_pixels(png, pngtopnm);
        ASSERT_TRUE(image.has_value());
        // The size is compared before any colour, since in a scaled or cropped image the computed
        // positions would point at other places.
        ASSERT_EQ(image->width, width);
        ASSERT_EQ(image->height, height);
        f.check(j, *image);
    }
    e2e::remove_tree(profile);
    e2e::remove_tree(tmp);
}

// Here arc_view makes the PNG itself by starting rsvg-convert, so the test never runs the
// converter directly and only looks it up first.
TEST(RsvgConvert, PngPicturesShowTheSame) {
    const std::string rsvg = testing::find_program({"rsvg-convert"});
    ARC_VIEW_NEED_TOOL(rsvg, "rsvg-convert (Debian: librsvg2-bin)");
    const std::string pngtopnm = testing::find_program({"pngtopnm"});
    ARC_VIEW_NEED_TOOL(pngtopnm, "pngtopnm (Debian: netpbm)");
    const std::string tmp = e2e::make_temp_dir();
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const Judged j = judge_case(f.name);
        // Asked for, and by the name.
        for (const bool asked : {true, false}) {
            // With --png the extension says nothing about the format; without it the upper-case
            // .PNG alone must select PNG.
            const std::string png = tmp + "/" + f.name + (asked ? ".picture" : ".PNG");
            ASSERT_TRUE(make_picture(j, asked ? std::vector<std::string>{"--png"} : std::vector<std::string>{}, png));
            // These eight bytes are the signature that opens every PNG file, so SVG text written
            // under this name would fail here.
            EXPECT_EQ(e2e::read_file(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
            const std::optional<Image> image = png_pixels(png, pngtopnm);
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->width, static_cast<int>(std::ceil(j.layout.width)));
            f.check(j, *image);
        }
    }
    e2e::remove_tree(tmp);
}

}  // namespace
}  // namespace arc_view
