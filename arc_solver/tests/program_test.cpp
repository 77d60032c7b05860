// End to end: the built program run in a fresh folder, as the jury runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process.h"

namespace arc_solver {
namespace {

namespace fs = std::filesystem;

// A fresh working folder with a stale answer.txt in it, so that every test
// also shows what becomes of an earlier answer.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = e2e::make_temp_dir();
    e2e::write_file(path("answer.txt"), "stale answer\r\n");
  }
  void TearDown() override { e2e::remove_tree(work_.string()); }

  std::string path(const char* name) const { return (work_ / name).string(); }

  e2e::RunResult run() {
    // The program opens input.txt and answer.txt by bare name, so the working folder alone decides
    // which files a run touches.
    e2e::RunResult result = e2e::run_program(ARC_SOLVER_PROGRAM, {}, {.work_dir = work_.string()});
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timed_out);
    return result;
  }

  fs::path work_;
};

TEST_F(ProgramTest, WritesTheAnswerSilently) {
  // Five cycle edges and five chords make 10 distinct edges, one above 3 * 5 - 6 = 9, so embed
  // answers before any colouring.
  e2e::write_file(path("input.txt"), "5 10\n1 2 2 3 3 4 4 5 5 1 1 3 1 4 2 4 2 5 3 5\n1 2 3 4 5\n");
  const e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(e2e::read_file(path("answer.txt")), "NO\r\n");

  // With two vertices the single edge links place 1 to 2 and, wrapping round, place 2 to 1, so
  // each link counts once and the test is sound. The 3n - 6 bound, here 0, applies only from n =
  // 3.
  e2e::write_file(path("input.txt"), "2 1\n1 2\n1 2\n");
  EXPECT_EQ(run().exit_code, 0);
  EXPECT_EQ(e2e::read_file(path("answer.txt")).substr(0, 5), "YES\r\n");
}

TEST_F(ProgramTest, BrokenTestLeavesNoAnswer) {
  // Edges 1-2 and 2-3 cover the first two links; the wrap from place 3 back to place 1 has none.
  e2e::write_file(path("input.txt"), "3 2\n1 2\n2 3\n1 2 3\n");
  const e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "arc_solver: input file \"input.txt\": the cycle is not along the listed edges: its vertices 3 and 1 "
            "are joined by 0 listed edges, not 1; no answer is written\n");
  EXPECT_EQ(e2e::read_file(path("answer.txt")), "");
}

TEST_F(ProgramTest, MissingInput) {
  const e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "arc_solver: cannot open input file \"input.txt\": No such file or directory\n");
  EXPECT_EQ(e2e::read_file(path("answer.txt")), "");
}

#ifndef _WIN32
TEST_F(ProgramTest, AnswerThatIsTheInputIsNotWritten) {
  // The test is sound, so only the same-file check can stop this run. It must come before the
  // first emptying of the answer, which would reach the input through the link.
  const std::string test = "3 3\n1 2\n2 3\n3 1\n1 2 3\n";
  e2e::write_file(path("input.txt"), test);
  // SetUp left a regular file under this name, and create_symlink fails on an existing path.
  fs::remove(path("answer.txt"));
  fs::create_symlink("input.txt", path("answer.txt"));
  const e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "arc_solver: answer file \"answer.txt\" is the input file \"input.txt\": nothing is written\n");
  EXPECT_EQ(e2e::read_file(path("input.txt")), test);
}

TEST_F(ProgramTest, FailedWriteIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  e2e::write_file(path("input.txt"), "3 3\n1 2\n2 3\n3 1\n1 2 3\n");
  fs::remove(path("answer.txt"));
  // Writes to /dev/full fail with ENOSPC. The emptying calls ignore their result, so the one
  // reported failure is that of the real answer.
  fs::create_symlink("/dev/full", path("answer.txt"));
  const e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "arc_solver: cannot write answer file \"answer.txt\": No space left on device\n");
}
#endif

}  // namespace
}  // namespace arc_solver
