// arc_view [--png] [--exact] <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> <PICTURE-FILE>
// The arc checker's judgement of the three files as a picture, with the
// verdict's line on standard output as arc_checker writes it; with --exact,
// also a second opinion in exact arithmetic on standard error.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "arbiton/text.h"
#include "check_view.h"
#include "exact/exact_judgement.h"
#include "picture_file.h"
#include "svg.h"

namespace {

constexpr int picture_written = 0;
constexpr int picture_not_written = 1;
constexpr int bad_command_line = 2;

const char usage[] =
    "usage: arc_view [--png] [--exact] <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> <PICTURE-FILE>\n"
    "Judges the three files as arc_checker does, prints its verdict line and draws the\n"
    "drawing with the fault marked into PICTURE-FILE: SVG, or PNG with --png or a .png name.\n"
    "--exact: also judges the drawing in exact arithmetic and reports on standard error,\n"
    "first line \"exact: agrees\" or \"exact: differs\"; a difference is shown in the picture.\n"
    "Exit code: 0 picture written, 1 picture not written, 2 bad command line.\n";

// The console bytes as a terminal shows them: in UTF-8, with the control
// bytes a contestant's output may bring into the comment written as \xHH, so
// that they cannot move the cursor or recolour (the line end stays).
std::string terminal_form(const std::string& console) {
    const bool ended = console.size() >= 2 && console.compare(console.size() - 2, 2, "\r\n") == 0;
    std::string shown;
    for (std::size_t i = 0; i < console.size() - (ended ? 2 : 0); ++i) {
        const auto b = static_cast<unsigned char>(console[i]);
        if (b < 32 || b == 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            shown += code;
        } else {
            shown.push_back(console[i]);
        }
    }
    return arbiton::cp866_to_utf8(shown) + (ended ? "\r\n" : "");
}

void write_out(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;  // a console that has gone away: the exit code still tells
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A closed console pipe must not end the run before the picture is written.
    std::signal(SIGPIPE, SIG_IGN);
    bool png = false;
    bool exact = false;
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--png") {
            png = true;
        } else if (options && arg == "--exact") {
            exact = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            write_out(1, usage);
            return picture_written;
        } else if (options && arg.size() > 1 && arg[0] == '-' && files.empty()) {
            write_out(2, "arc_view: unknown option " + arg + "\n" + usage);
            return bad_command_line;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 4) {
        write_out(2, usage);
        return bad_command_line;
    }

    arc_view::CheckedView checked = arc_view::check_files(files[0], files[1], files[2]);
    // Exactly arc_checker's bytes for a judging script; readable on a terminal.
    write_out(1, ::isatty(1) == 1 ? terminal_form(checked.console) : checked.console);
    if (exact) {
        const arc_exact::ExactOpinion opinion = arc_exact::exact_opinion(checked.check);
        write_out(2, opinion.report);
        if (!opinion.agrees) {
            checked.view.exact.push_back(
                arc_view::ExactMark{opinion.caption, opinion.has_mark, arc_view::Vec2{opinion.mark_x, opinion.mark_y}});
        }
    }

    std::string error;
    if (!arc_view::write_picture(arc_view::render_svg(checked.view), files[3], arc_view::wants_png(files[3], png),
                                 {files[0], files[1], files[2]}, error)) {
        write_out(2, "arc_view: no picture: " + error + "\n");
        return picture_not_written;
    }
    return picture_written;
}
