// The console on a terminal: colours and UTF-8 text appear exactly when they
// should (a pipe gets plain code page 866 bytes; that is what the case
// folders check). A Windows console is tested through its console calls in
// arbiton/tests/console_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbiton/text.h"
#include "process.h"

namespace {

// A test folder with an output "abc" and an answer "abd": a wrong answer at
// position 3, whose console line has a colour and Russian text.
struct MismatchFiles {
    std::string dir = e2e::make_temp_dir();
    std::string output = dir + "/output.txt";
    std::string answer = dir + "/answer.txt";
    MismatchFiles() {
        e2e::write_file(output, "abc");
        e2e::write_file(answer, "abd");
    }
    ~MismatchFiles() { e2e::remove_tree(dir); }
};

e2e::RunResult run_compare_checker(const e2e::RunOptions& options) {
    const MismatchFiles files;
    return e2e::run_program(e2e::program_path(ARBITON_PROGRAMS_DIR, "compare_checker"),
                            {files.output, files.output, files.answer}, options);
}

// Runs compare_checker on a pseudo-terminal with the given environment and
// returns what the terminal received.
std::string run_on_terminal(const std::vector<std::string>& env) {
    const e2e::RunResult r = run_compare_checker(
        {.out = e2e::StandardOutput::terminal, .replace_environment = true, .environment = env});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 2);
    return r.out;
}

const std::string comment_utf8 = " \"c\" вместо \"d\" в позиции 3 ";

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::terminals_supported) GTEST_SKIP() << "no pseudo-terminals here; the Windows console has console_test";
    }
};

TEST_F(Terminal, UnicodeLocaleGetsColoursAndUtf8) {
    const std::string seen = run_on_terminal({"LANG=C.UTF-8", "TERM=xterm"});
    EXPECT_EQ(seen, "\x1b[91mWA Неверный ответ\x1b[39m" + comment_utf8 + "\r\n");
}

TEST_F(Terminal, NoColorKeepsUtf8WithoutEscapes) {
    const std::string seen = run_on_terminal({"LANG=ru_RU.UTF-8", "NO_COLOR=1"});
    EXPECT_EQ(seen, "WA Неверный ответ" + comment_utf8 + "\r\n");
}

TEST_F(Terminal, OtherLocaleGetsCodePage866) {
    std::string plain;
    ASSERT_TRUE(arbiton::utf8_to_cp866_string("WA Неверный ответ" + comment_utf8 + "\r\n", plain));
    EXPECT_EQ(run_on_terminal({"LANG=C", "NO_COLOR=1"}), plain);
}

// A judging system that closes its end of the console pipe early still gets
// the verdict's exit code, not a process killed by the broken pipe.
TEST(Console, ClosedPipeKeepsTheExitCode) {
    const e2e::RunResult r = run_compare_checker({.out = e2e::StandardOutput::closed_pipe});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 2) << r.err;
}

}  // namespace
