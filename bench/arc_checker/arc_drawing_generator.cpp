// Writes one generated test of the graph-drawing problem into a folder:
// input.txt (the test), output.txt (a contestant's "YES" and drawing) and
// answer.txt (the jury's "YES"); with --case also expect, console.txt and
// result.txt, so that the folder is an end-to-end case as it stands.
//
//   arc_drawing_generator [--vertices N] [--edges M] [--seed S]
//                         [--fault none|crossing|middle_point|coincident_vertices]
//                         [--case] FOLDER
//
// Prints the verdict the checker must give: "ok", or "wrong_answer: " and the
// comment (UTF-8).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "drawing_generator.h"

namespace {

int usage() {
    std::cerr << "usage: arc_drawing_generator [--vertices N] [--edges M] [--seed S]\n"
                 "         [--fault none|crossing|middle_point|coincident_vertices] [--case] FOLDER\n";
    return 2;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    file.close();
    return !file.fail();
}

bool parse_number(const char* text, long long lo, long long hi, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= lo && value <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    arc_gen::GeneratorOptions options;
    bool whole_case = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        long long value = 0;
        if (arg == "--vertices" && has_value) {
            if (!parse_number(argv[++i], 0, 1000, value)) return usage();
            options.vertices = static_cast<int>(value);
        } else if (arg == "--edges" && has_value) {
            if (!parse_number(argv[++i], 0, 100000, value)) return usage();
            options.edges = static_cast<int>(value);
        } else if (arg == "--seed" && has_value) {
            if (!parse_number(argv[++i], 0, 1LL << 62, value)) return usage();
            options.seed = static_cast<std::uint64_t>(value);
        } else if (arg == "--fault" && has_value) {
            if (!arc_gen::parse_fault(argv[++i], options.fault)) return usage();
        } else if (arg == "--case") {
            whole_case = true;
        } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();

    arc_gen::GeneratedCase generated;
    std::string why;
    if (!arc_gen::generate_case(options, generated, why)) {
        std::cerr << "arc_drawing_generator: " << why << "\n";
        return 1;
    }
    const std::filesystem::path dir(folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    bool written = write_file(dir / "input.txt", generated.input) && write_file(dir / "output.txt", generated.output) &&
                   write_file(dir / "answer.txt", generated.answer);
    if (whole_case) {
        written = written && write_file(dir / "expect", arc_gen::expect_text(generated.expected)) &&
                  write_file(dir / "console.txt", arc_gen::console_text(generated.expected)) &&
                  write_file(dir / "result.txt", arc_gen::result_text(generated.expected));
    }
    if (!written) {
        std::cerr << "arc_drawing_generator: cannot write into " << folder << "\n";
        return 1;
    }
    if (generated.expected.accepted) {
        std::cout << "ok\n";
    } else {
        std::cout << "wrong_answer: " << generated.expected.comment << "\n";
    }
    return 0;
}
