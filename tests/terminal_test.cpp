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

// Runs a program of the build with these arguments on a pseudo-terminal with
// the given environment and returns what the terminal received.
std::string run_on_terminal(const std::vector<std::string>& env, const std::string& program,
                            const std::vector<std::string>& args, int exit_code) {
    const e2e::RunResult r =
        e2e::run_program(e2e::program_path(ARBITON_PROGRAMS_DIR, program), args,
                         {.out = e2e::StandardOutput::terminal, .replace_environment = true, .environment = env});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, exit_code);
    return r.out;
}

// compare_checker on the mismatch files, on a pseudo-terminal.
std::string run_on_terminal(const std::vector<std::string>& env) {
    const MismatchFiles files;
    return run_on_terminal(env, "compare_checker", {files.output, files.output, files.answer}, 2);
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

// Control bytes in a comment, brought by the contestant's output or the
// jury's files, reach a terminal escaped (they could move the cursor, recolour
// or retitle it) and a pipe exactly as they are.
TEST_F(Terminal, ControlBytesOfACommentShownEscapedOnlyThere) {
    struct Row {
        const char* what;
        std::string program;
        std::string output;
        std::string answer;
        std::string piped;     // UTF-8 with the raw control bytes
        std::string terminal;  // UTF-8 as the terminal shows it
    };
    const Row rows[] = {
        {"an escape byte in the contestant's output", "compare_checker", "\x1b", "a",
         "WA Неверный ответ \"\x1b\" вместо \"a\" в позиции 1 \r\n",
         "WA Неверный ответ \"\\x1B\" вместо \"a\" в позиции 1 \r\n"},
        {"a comment with a title sequence, a tab, a bell and byte 127", "tests/verdict_checker", "",
         "2\nA\x01\tB\x1b]0;title\x07" "C\x7f\r\n",
         "WA Неверный ответ A\x01\tB\x1b]0;title\x07" "C\x7f \r\n",
         "WA Неверный ответ A\\x01\\x09B\\x1B]0;title\\x07C\\x7F \r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const MismatchFiles files;
        e2e::write_file(files.output, row.output);
        e2e::write_file(files.answer, row.answer);
        const std::vector<std::string> args{files.output, files.output, files.answer};
        EXPECT_EQ(run_on_terminal({"LANG=C.UTF-8", "NO_COLOR=1"}, row.program, args, 2), row.terminal);
        const e2e::RunResult piped = e2e::run_program(e2e::program_path(ARBITON_PROGRAMS_DIR, row.program), args,
                                                      {.work_dir = files.dir, .timeout_seconds = 30});
        std::string piped_cp866;
        ASSERT_TRUE(arbiton::utf8_to_cp866_string(row.piped, piped_cp866));
        EXPECT_EQ(piped.exit_code, 2);
        EXPECT_EQ(piped.out, piped_cp866);
    }
}

// A judging system that closes its end of the console pipe early still gets
// the verdict's exit code, not a process killed by the broken pipe.
TEST(Console, ClosedPipeKeepsTheExitCode) {
    const MismatchFiles files;
    const e2e::RunResult r = e2e::run_program(e2e::program_path(ARBITON_PROGRAMS_DIR, "compare_checker"),
                                              {files.output, files.output, files.answer},
                                              {.out = e2e::StandardOutput::closed_pipe});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 2) << r.err;
}

// arc_view on a terminal: the checker's line in UTF-8, and a control byte
// from the contestant's output shown, not sent to the terminal.
TEST_F(Terminal, ArcViewShowsControlBytesOfTheCommentEscaped) {
    const std::string dir = e2e::make_temp_dir();
    e2e::write_file(dir + "/input.txt", "2 1\n1 2\n1 2\n");
    e2e::write_file(dir + "/output.txt", "YES\n\x1b[2J 0\n");
    e2e::write_file(dir + "/answer.txt", "YES\n");
    const std::string seen = run_on_terminal({"LANG=C.UTF-8", "TERM=xterm"}, "arc_view",
                                             {dir + "/input.txt", dir + "/output.txt", dir + "/answer.txt",
                                              dir + "/picture.svg"},
                                             0);
    EXPECT_EQ(seen, "PE Неверный формат вывода  Вместо \"\\x1B[2J\" ожидалось вещественное \r\n");
    e2e::remove_tree(dir);
}

}  // namespace
