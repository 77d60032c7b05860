// arc_view on every end-to-end case of the arc checker: the same console
// bytes as arc_checker (the "." marks and the verdict line), a picture
// written, and an XML parser accepting it. Then the runs that must not write
// a picture: a picture path that is one of the checker's files, a converter
// that cannot be started, a bad command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arbiton/text.h"
#include "process.h"
#include "tools.h"

namespace fs = std::filesystem;

namespace arc_view {
namespace {

const std::string arc_view_program = std::string(ARBITON_PROGRAMS_DIR) + "/arc_view";
const fs::path arc_cases = fs::path(ARBITON_CASES_DIR) / "arc_checker";

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    if (!fs::is_directory(arc_cases)) return names;
    for (const auto& c : fs::directory_iterator(arc_cases)) {
        if (c.is_directory() && fs::exists(c.path() / "expect")) names.push_back(c.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A case with its own argument list tests arc_checker's command line, not a judgement.
bool has_own_arguments(const fs::path& dir) {
    std::istringstream lines(e2e::read_file((dir / "expect").string()));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("args", 0) == 0) return true;
    }
    return false;
}

std::string cp866(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(arbiton::utf8_to_cp866_string(utf8, out)) << utf8;
    return out;
}

class ArcViewCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ArcViewCase, SameConsoleAsTheCheckerAndAWellFormedPicture) {
    const fs::path dir = arc_cases / GetParam();
    if (has_own_arguments(dir)) GTEST_SKIP() << "a case of arc_checker's command line";
    bool has_console = false;
    const std::string console = cp866(e2e::read_file((dir / "console.txt").string(), &has_console));
    ASSERT_TRUE(has_console) << "the case has no console.txt";
    const std::string tmp = e2e::make_temp_dir();
    const std::string picture = tmp + "/picture.svg";

    // In the case folder, as the checker's cases run, so file names in comments match.
    const e2e::RunResult r =
        e2e::run_program(arc_view_program, {"input.txt", "output.txt", "answer.txt", picture}, dir.string(), 60);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(arbiton::cp866_to_utf8(r.out), arbiton::cp866_to_utf8(console));
    EXPECT_EQ(r.out, console) << "the bytes differ";
    ASSERT_TRUE(fs::exists(picture));

    const std::string xmllint = testing::find_program({"xmllint"});
    if (!xmllint.empty() || testing::tools_required()) {
        ASSERT_FALSE(xmllint.empty()) << "xmllint is not installed (Debian: libxml2-utils)";
        const e2e::RunResult lint = e2e::run_program(xmllint, {"--noout", picture}, tmp, 60);
        EXPECT_EQ(lint.exit_code, 0) << lint.err;
        EXPECT_EQ(lint.err, "");
    }

    // With the exact opinion: the same console and exit code, and the
    // report's first line for scripts.
    const e2e::RunResult x = e2e::run_program(arc_view_program, {"--exact", "input.txt", "output.txt", "answer.txt", picture},
                                              dir.string(), 60);
    EXPECT_EQ(x.exit_code, 0) << x.err;
    EXPECT_EQ(x.out, console);
    const std::string opinion = x.err.substr(0, x.err.find('\n'));
    EXPECT_TRUE(opinion == "exact: agrees" || opinion == "exact: differs") << x.err;
    e2e::remove_tree(tmp);
}

INSTANTIATE_TEST_SUITE_P(ArcCheckerCases, ArcViewCase, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Runs arc_view on the square whose diagonals cross, in a fresh folder with
// copies of the case's files.
struct Square {
    std::string dir = e2e::make_temp_dir();
    Square() {
        for (const char* name : {"input.txt", "output.txt", "answer.txt"}) {
            fs::copy_file(arc_cases / "square_diagonals_cross" / name, fs::path(dir) / name);
        }
    }
    ~Square() { e2e::remove_tree(dir); }
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;
    e2e::RunResult run(const std::vector<std::string>& args) const {
        return e2e::run_program(arc_view_program, args, dir, 60);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(dir)) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(ArcViewRun, NeverWritesOverTheCheckersFiles) {
    const Square square;
    const std::string input = e2e::read_file(square.dir + "/input.txt");
    const std::string output = e2e::read_file(square.dir + "/output.txt");
    // By the same name, by another name of the same file, and as PNG.
    fs::create_hard_link(fs::path(square.dir) / "output.txt", fs::path(square.dir) / "link.svg");
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"input.txt", "output.txt", "answer.txt", "input.txt"},
             std::vector<std::string>{"input.txt", "output.txt", "answer.txt", "link.svg"},
             std::vector<std::string>{"--png", "input.txt", "output.txt", "answer.txt", "./answer.txt"},
         }) {
        const e2e::RunResult r = square.run(args);
        EXPECT_EQ(r.exit_code, 1) << args.back();
        EXPECT_NE(r.err.find("would replace it"), std::string::npos) << r.err;
        // The verdict is still reported.
        EXPECT_EQ(r.out, cp866("WA Неверный ответ Ребра 5 и 6 пересекаются \r\n"));
    }
    EXPECT_EQ(e2e::read_file(square.dir + "/input.txt"), input);
    EXPECT_EQ(e2e::read_file(square.dir + "/output.txt"), output);
    EXPECT_EQ(square.files(), (std::vector<std::string>{"answer.txt", "input.txt", "link.svg", "output.txt"}));
}

TEST(ArcViewRun, AConverterThatCannotRunLeavesNoFile) {
    const Square square;
    // A PATH without rsvg-convert: arc_view runs it by name, never through a shell.
    const e2e::RunResult r = e2e::run_program("/usr/bin/env", {"PATH=/nonexistent", arc_view_program, "input.txt",
                                                               "output.txt", "answer.txt", "picture.png"},
                                              square.dir, 60);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("rsvg-convert cannot be started"), std::string::npos) << r.err;
    EXPECT_EQ(square.files(), (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
}

// A case the checker misjudges: two arcs that leave vertex 1 and meet only
// there, reported crossing. The exact opinion differs, on standard error and
// in the picture's caption, with the exit code of a picture written.
TEST(ArcViewRun, ExactOpinionThatDiffers) {
    const fs::path dir = arc_cases / "arcs_meeting_at_a_vertex_crossing_by_model_rounding";
    const std::string tmp = e2e::make_temp_dir();
    const std::string picture = tmp + "/picture.svg";
    const e2e::RunResult r =
        e2e::run_program(arc_view_program, {"--exact", "input.txt", "output.txt", "answer.txt", picture}, dir.string(), 60);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.rfind("exact: differs\nthe checker finds edges 1 and 2 crossing; exactly, no two edges meet", 0), 0u)
        << r.err;
    const std::string svg = e2e::read_file(picture);
    EXPECT_NE(r.err.find("from vertex 1 in the sum of the coordinate differences"), std::string::npos) << r.err;
    EXPECT_NE(svg.find("Точный расчёт: никакие два ребра не встречаются; точка пересечения проверки в 2.4"),
              std::string::npos);
    // Without --exact, nothing of it.
    const e2e::RunResult plain =
        e2e::run_program(arc_view_program, {"input.txt", "output.txt", "answer.txt", picture}, dir.string(), 60);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(e2e::read_file(picture).find("Точный расчёт"), std::string::npos);
    e2e::remove_tree(tmp);
}

TEST(ArcViewRun, BadCommandLines) {
    const Square square;
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{},
             std::vector<std::string>{"input.txt", "output.txt", "answer.txt"},
             std::vector<std::string>{"input.txt", "output.txt", "answer.txt", "a.svg", "b.svg"},
             std::vector<std::string>{"--pdf", "input.txt", "output.txt", "answer.txt", "a.svg"},
         }) {
        const e2e::RunResult r = square.run(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find("usage: arc_view"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(square.files(), (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
    // After "--" a name may start with a dash.
    const e2e::RunResult r = square.run({"--", "input.txt", "output.txt", "answer.txt", "-picture.svg"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::exists(fs::path(square.dir) / "-picture.svg"));
}

}  // namespace
}  // namespace arc_view
