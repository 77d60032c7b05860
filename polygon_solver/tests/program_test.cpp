// End to end: the built program run in a fresh directory, as a judging
// system runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace polygon_solver {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A fresh working directory with a stale answer.txt in it, so that every
// test also shows whether the answer is emptied.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "polygon_solver_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    work_ = root_ / "work";
    fs::create_directory(work_);
    write_bytes(work_ / "answer.txt", "stale answer\r\n");
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Starts the program with work_ as its directory, no arguments and no
  // standard input; standard output and error go to files outside work_.
  RunResult run() {
    std::string work = work_.string();
    std::string out_path = (root_ / "stdout").string();
    std::string err_path = (root_ / "stderr").string();
    pid_t pid = ::fork();
    if (pid == 0) {
      int in = ::open("/dev/null", O_RDONLY);
      int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
          ::dup2(err, 2) < 0 || ::chdir(work.c_str()) != 0) {
        ::_exit(126);
      }
      ::execl(POLYGON_SOLVER_PROGRAM, POLYGON_SOLVER_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
      ADD_FAILURE() << "cannot start " << POLYGON_SOLVER_PROGRAM;
      return result;
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_bytes(out_path);
    result.err = read_bytes(err_path);
    return result;
  }

  std::string answer() { return read_bytes(work_ / "answer.txt"); }

  // A broken run: exit code 1, nothing on standard output, this one line on
  // standard error.
  static void expect_failure(const RunResult& r, const std::string& message) {
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "polygon_solver: " + message + "\n");
  }

  fs::path root_;
  fs::path work_;
};

TEST_F(ProgramTest, SolvesAndWritesAnswerOnly) {
  write_bytes(work_ / "input.txt", "6\r\n0 0\r\n10 0\r\n10 5\r\n5 5\r\n5 10\r\n0 10\r\n");
  RunResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(answer(), "YES\r\n0 0 5 5\r\n");
}

TEST_F(ProgramTest, MissingInputFile) {
  RunResult r = run();
  expect_failure(r, "cannot open input file \"input.txt\": No such file or directory");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, TokenNotAnInteger) {
  write_bytes(work_ / "input.txt", "4\r\n0 0\r\n1 0\r\n1 1\r\n0 1O\r\n");
  RunResult r = run();
  expect_failure(r, "input file \"input.txt\": number 9 (y of vertex 4) is not a "
                    "32-bit integer: \"1O\"");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, InputEndsBeforeAnnouncedVertices) {
  write_bytes(work_ / "input.txt", "2147483647\r\n0 0\r\n1 0\r\n");
  RunResult r = run();
  expect_failure(r, "input file \"input.txt\" ends early: 4294967290 of the "
                    "4294967294 numbers of 2147483647 vertices are missing");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, UnreadableInput) {
  fs::create_directory(work_ / "input.txt");
  RunResult r = run();
  expect_failure(r, "cannot read input file \"input.txt\": Is a directory");
  EXPECT_EQ(answer(), "");
}

TEST_F(ProgramTest, AnswerCannotBeCreated) {
  write_bytes(work_ / "input.txt", "4 0 0 1 0 1 1 0 1");
  fs::remove(work_ / "answer.txt");
  fs::create_directory(work_ / "answer.txt");
  RunResult r = run();
  expect_failure(r, "cannot create answer file \"answer.txt\": Is a directory");
}

TEST_F(ProgramTest, AnswerCannotBeWritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write_bytes(work_ / "input.txt", "4 0 0 1 0 1 1 0 1");
  fs::remove(work_ / "answer.txt");
  fs::create_symlink("/dev/full", work_ / "answer.txt");
  RunResult r = run();
  expect_failure(r, "cannot write answer file \"answer.txt\": No space left on device");
}

}  // namespace
}  // namespace polygon_solver
