// Runs build/arc_checker, as a judging system does, on many generated
// drawings: valid ones must be accepted, and each drawing with one injected
// fault must get exactly the verdict and comment that fault calls for. A
// failure names the generator command that rebuilds the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "arbiton/text.h"
#include "drawing_generator.h"
#include "process.h"

namespace {

struct Sweep {
    const char* name;
    arc_gen::Fault fault;
    int runs;
    int min_vertices;
    int max_vertices;
    int max_extra_edges;  // edges beyond the cycle
};

// Runs the checker on the drawings of one sweep and compares its verdicts.
void run_sweep(const Sweep& sweep) {
    const std::string checker = e2e::program_path(ARBITON_PROGRAMS_DIR, "arc_checker");
    ASSERT_TRUE(std::filesystem::exists(checker)) << checker << " is not built";
    const std::string work = e2e::make_temp_dir();
    // Each sweep draws its own fixed sequence of sizes and seeds.
    std::uint64_t name_hash = 14695981039346656037ull;
    for (const char* c = sweep.name; *c != '\0'; ++c)
        name_hash = (name_hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    std::mt19937_64 pick(name_hash);

    for (int run = 0; run < sweep.runs; ++run) {
        arc_gen::GeneratorOptions options;
        options.fault = sweep.fault;
        arc_gen::GeneratedCase generated;
        std::string why;
        bool made = false;
        // Some sizes admit no drawing of the kind (n = 3 has no chord): draw again.
        for (int attempt = 0; attempt < 50 && !made; ++attempt) {
            const int span = sweep.max_vertices - sweep.min_vertices + 1;
            options.vertices = sweep.min_vertices + static_cast<int>(pick() % span);
            options.edges =
                options.vertices == 2 ? 1 : options.vertices + static_cast<int>(pick() % (sweep.max_extra_edges + 1));
            options.seed = pick() % 1000000;
            made = arc_gen::generate_case(options, generated, why);
        }
        ASSERT_TRUE(made) << why;

        const std::string command = std::string("arc_drawing_generator --vertices ") +
                                    std::to_string(options.vertices) + " --edges " + std::to_string(options.edges) +
                                    " --seed " + std::to_string(options.seed) + " --fault " +
                                    arc_gen::fault_name(options.fault);
        SCOPED_TRACE(command);
        e2e::write_file(work + "/input.txt", generated.input);
        e2e::write_file(work + "/output.txt", generated.output);
        e2e::write_file(work + "/answer.txt", generated.answer);
        std::filesystem::remove(work + "/result.txt");
        const e2e::RunResult r =
            e2e::run_program(checker, {"input.txt", "output.txt", "answer.txt", "result.txt"}, {.work_dir = work});
        ASSERT_TRUE(r.started) << "cannot start " << checker;
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 0);
        // No pair of arcs of one circle without a shared end: no "." either.
        EXPECT_EQ(r.out, "\r\n");
        std::string expected;
        ASSERT_TRUE(arbiton::utf8_to_cp866_string(arc_gen::result_text(generated.expected), expected));
        EXPECT_EQ(arbiton::cp866_to_utf8(e2e::read_file(work + "/result.txt")), arbiton::cp866_to_utf8(expected));
    }
    e2e::remove_tree(work);
}

// Small graphs reach the corner cases of the construction (no chords, one
// chord, a crossing pair next to the only chord); large ones the nesting of
// many copies of every chord.
TEST(GeneratedDrawings, ValidSmall) { run_sweep({"valid_small", arc_gen::Fault::none, 30, 2, 12, 40}); }
TEST(GeneratedDrawings, ValidLarge) { run_sweep({"valid_large", arc_gen::Fault::none, 20, 13, 100, 400}); }
TEST(GeneratedDrawings, ValidDense) { run_sweep({"valid_dense", arc_gen::Fault::none, 2, 100, 100, 1900}); }
TEST(GeneratedDrawings, OneCrossingPair) { run_sweep({"crossing", arc_gen::Fault::crossing, 30, 4, 100, 300}); }
TEST(GeneratedDrawings, OneBadMiddlePoint) {
    run_sweep({"middle_point", arc_gen::Fault::middle_point, 25, 2, 100, 300});
}
TEST(GeneratedDrawings, OnePairOfCoincidentVertices) {
    run_sweep({"coincident_vertices", arc_gen::Fault::coincident_vertices, 25, 4, 100, 300});
}

}  // namespace
