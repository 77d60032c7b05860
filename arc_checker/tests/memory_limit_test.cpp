// The checker on large drawings under a judging system's limit of its
// address space: the verdict and the console bytes of a run without a limit,
// at every limit the checker fits in alone. The crossing pass shares its work
// among threads only where they fit: a team of threads started under a limit
// of 72 MiB once left the checker too little for the nested drawing, and the
// process ended on std::bad_alloc (1 MiB steps find such a limit).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing_generator.h"
#include "process.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ARC_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ARC_TEST_SANITIZED 1
#endif

namespace {

struct Drawing {
    const char* what;
    int edges;
    arc_gen::Fault fault;
};

TEST(MemoryLimit, LargeDrawingsJudgedAsWithoutALimit) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows sets no address-space limit of this kind";
#endif
#ifdef ARC_TEST_SANITIZED
    GTEST_SKIP() << "a sanitizer build reserves more address space than any limit here";
#endif
    const std::string dir = e2e::make_temp_dir();
    const std::vector<Drawing> drawings{{"nested", 4950, arc_gen::Fault::none},
                                        {"crossing", 4950, arc_gen::Fault::crossing}};
    for (const Drawing& d : drawings) {
        arc_gen::GeneratorOptions options;
        options.vertices = 100;
        options.edges = d.edges;
        options.seed = 1;
        options.fault = d.fault;
        arc_gen::GeneratedCase generated;
        std::string why;
        ASSERT_TRUE(arc_gen::generate_case(options, generated, why)) << why;
        ASSERT_TRUE(e2e::write_file(dir + "/input.txt", generated.input));
        ASSERT_TRUE(e2e::write_file(dir + "/output.txt", generated.output));
        ASSERT_TRUE(e2e::write_file(dir + "/answer.txt", generated.answer));
        const std::vector<std::string> args{"input.txt", "output.txt", "answer.txt"};
        e2e::RunOptions free_run;
        free_run.work_dir = dir;
        const e2e::RunResult unlimited = e2e::run_program(ARC_CHECKER_PROGRAM, args, free_run);
        ASSERT_TRUE(unlimited.started);
        EXPECT_EQ(unlimited.exit_code, d.fault == arc_gen::Fault::none ? 0 : 2) << d.what;
        std::vector<std::uint64_t> limits{16, 24, 32, 40, 48, 128, 256, 1024, 2100, 2600};
        for (std::uint64_t mib = 56; mib <= 100; ++mib) limits.push_back(mib);
        for (const std::uint64_t mib : limits) {
            e2e::RunOptions limited = free_run;
            limited.address_space_limit = mib << 20;
            const e2e::RunResult run = e2e::run_program(ARC_CHECKER_PROGRAM, args, limited);
            EXPECT_EQ(run.exit_code, unlimited.exit_code) << d.what << " under " << mib << " MiB: " << run.err;
            EXPECT_EQ(run.out, unlimited.out) << d.what << " under " << mib << " MiB";
        }
    }
    e2e::remove_tree(dir);
}

}  // namespace
