// End to end: the built program run in a fresh directory, as a judging
// system runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process.h"

namespace polygon_solver {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) { return e2e::read_file(path.string()); }

void write_bytes(const fs::path& path, const std::string& bytes) { e2e::write_file(path.string(), bytes); }

// A fresh working directory with a stale answer.txt in it, so that every
// test also shows whether the answer is emptied.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = e2e::make_temp_dir();
    work_ = root_ / "work";
    fs::create_directory(work_);
    write_bytes(work_ / "answer.txt", "stale answer\r\n");
  }

  void TearDown() override { e2e::remove_tree(root_.string()); }

  // Starts the program with work_ as its directory, no arguments and no
  // standard input.
  e2e::RunResult run() {
    e2e::RunResult result = e2e::run_program(POLYGON_SOLVER_PROGRAM, {}, {.work_dir = work_.string()});
    EXPECT_TRUE(result.started) << "cannot start " << POLYGON_SOLVER_PROGRAM;
    EXPECT_FALSE(result.timed_out);
    return result;
  }

  std::string answer() { return read_bytes(work_ / "answer.txt"); }

  // A broken run: exit code 1, nothing on standard output, this one line on
  // standard error.
  static void expect_failure(const e2e::RunResult& r, const std::string& message) {
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "polygon_solver: " + message + "\n");
  }

  fs::path root_;
  fs::path work_;
};

TEST_F(ProgramTest, SolvesAndWritesAnswerOnly) {
  write_bytes(work_ / "input.txt", "6\r\n0 0\r\n10 0\r\n10 5\r\n5 5\r\n5 10\r\n0 10\r\n");
  e2e::RunResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(answer(), "YES\r\n0 0 5 5\r\n");
}

TEST_F(ProgramTest, MissingInputFile) {
  e2e::RunResult r = run();
  expect_failure(r, "cannot open input file \"input.txt\": No such file or directory");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, TokenNotAnInteger) {
  write_bytes(work_ / "input.txt", "4\r\n0 0\r\n1 0\r\n1 1\r\n0 1O\r\n");
  e2e::RunResult r = run();
  expect_failure(r, "input file \"input.txt\": number 9 (y of vertex 4) is not a "
                    "32-bit integer: \"1O\"");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, InputEndsBeforeAnnouncedVertices) {
  write_bytes(work_ / "input.txt", "2147483647\r\n0 0\r\n1 0\r\n");
  e2e::RunResult r = run();
  expect_failure(r, "input file \"input.txt\" ends early: 4294967290 of the "
                    "4294967294 numbers of 2147483647 vertices are missing");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, UnreadableInput) {
  fs::create_directory(work_ / "input.txt");
  e2e::RunResult r = run();
#ifdef _WIN32
  // Windows refuses to open a folder at all.
  expect_failure(r, "cannot open input file \"input.txt\": Permission denied");
#else
  expect_failure(r, "cannot read input file \"input.txt\": Is a directory");
#endif
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, AnswerCannotBeCreated) {
  write_bytes(work_ / "input.txt", "4 0 0 1 0 1 1 0 1");
  fs::remove(work_ / "answer.txt");
  fs::create_directory(work_ / "answer.txt");
  e2e::RunResult r = run();
#ifdef _WIN32
  expect_failure(r, "cannot create answer file \"answer.txt\": Permission denied");
#else
  expect_failure(r, "cannot create answer file \"answer.txt\": Is a directory");
#endif
}

TEST_F(ProgramTest, AnswerCannotBeWritten) {
  // Windows has no device whose writes fail as a full disk.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write_bytes(work_ / "input.txt", "4 0 0 1 0 1 1 0 1");
  fs::remove(work_ / "answer.txt");
  fs::create_symlink("/dev/full", work_ / "answer.txt");
  e2e::RunResult r = run();
  expect_failure(r, "cannot write answer file \"answer.txt\": No space left on device");
}

}  // namespace
}  // namespace polygon_solver
