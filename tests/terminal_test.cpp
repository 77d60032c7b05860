// The console on a terminal: colours and UTF-8 text appear exactly when they
// should (a pipe gets plain code page 866 bytes; that is what the case
// folders check).
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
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
        write(output, "abc");
        write(answer, "abd");
    }
    ~MismatchFiles() { e2e::remove_tree(dir); }
    static void write(const std::string& path, const char* text) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
    }
};

// Runs a program of the build with these arguments on a pseudo-terminal with
// the given environment and returns what the terminal received.
std::string run_on_terminal(const std::vector<std::string>& env, const std::string& program,
                            const std::vector<std::string>& args, int exit_code) {
    int master = -1;
    termios raw{};
    ::cfmakeraw(&raw);  // no line-end translation: the bytes arrive as written
    const pid_t pid = ::forkpty(&master, nullptr, &raw, nullptr);
    if (pid == 0) {
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string path = std::string(ARBITON_PROGRAMS_DIR) + "/" + program;
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    std::string seen;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n <= 0) break;  // EIO once the program has ended
        seen.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exit_code) << "status " << status;
    return seen;
}

// compare_checker on the mismatch files, on a pseudo-terminal.
std::string run_on_terminal(const std::vector<std::string>& env) {
    const MismatchFiles files;
    return run_on_terminal(env, "compare_checker", {files.output, files.output, files.answer}, 2);
}

const std::string comment_utf8 = " \"c\" вместо \"d\" в позиции 3 ";

TEST(Terminal, UnicodeLocaleGetsColoursAndUtf8) {
    const std::string seen = run_on_terminal({"LANG=C.UTF-8", "TERM=xterm"});
    EXPECT_EQ(seen, "\x1b[91mWA Неверный ответ\x1b[39m" + comment_utf8 + "\r\n");
}

TEST(Terminal, NoColorKeepsUtf8WithoutEscapes) {
    const std::string seen = run_on_terminal({"LANG=ru_RU.UTF-8", "NO_COLOR=1"});
    EXPECT_EQ(seen, "WA Неверный ответ" + comment_utf8 + "\r\n");
}

TEST(Terminal, OtherLocaleGetsCodePage866) {
    std::string plain;
    ASSERT_TRUE(arbiton::utf8_to_cp866_string("WA Неверный ответ" + comment_utf8 + "\r\n", plain));
    EXPECT_EQ(run_on_terminal({"LANG=C", "NO_COLOR=1"}), plain);
}

// Control bytes in a comment, brought by the contestant's output or the
// jury's files, reach a terminal escaped (they could move the cursor, recolour
// or retitle it) and a pipe exactly as they are.
TEST(Terminal, ControlBytesOfACommentShownEscapedOnlyThere) {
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
        MismatchFiles::write(files.output, row.output.c_str());
        MismatchFiles::write(files.answer, row.answer.c_str());
        const std::vector<std::string> args{files.output, files.output, files.answer};
        EXPECT_EQ(run_on_terminal({"LANG=C.UTF-8", "NO_COLOR=1"}, row.program, args, 2), row.terminal);
        const e2e::RunResult piped =
            e2e::run_program(std::string(ARBITON_PROGRAMS_DIR) + "/" + row.program, args, files.dir, 30);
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
    const std::string& output = files.output;
    const std::string& answer = files.answer;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // nobody reads the console
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        const std::string program = std::string(ARBITON_PROGRAMS_DIR) + "/compare_checker";
        ::execl(program.c_str(), program.c_str(), output.c_str(), output.c_str(), answer.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// arc_view on a terminal: the checker's line in UTF-8, and a control byte
// from the contestant's output shown, not sent to the terminal.
TEST(Terminal, ArcViewShowsControlBytesOfTheCommentEscaped) {
    const std::string dir = e2e::make_temp_dir();
    MismatchFiles::write(dir + "/input.txt", "2 1\n1 2\n1 2\n");
    MismatchFiles::write(dir + "/output.txt", "YES\n\x1b[2J 0\n");
    MismatchFiles::write(dir + "/answer.txt", "YES\n");
    const std::string seen = run_on_terminal({"LANG=C.UTF-8", "TERM=xterm"}, "arc_view",
                                             {dir + "/input.txt", dir + "/output.txt", dir + "/answer.txt",
                                              dir + "/picture.svg"},
                                             0);
    EXPECT_EQ(seen, "PE Неверный формат вывода  Вместо \"\\x1B[2J\" ожидалось вещественное \r\n");
    e2e::remove_tree(dir);
}

}  // namespace
