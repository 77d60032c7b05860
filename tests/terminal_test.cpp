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

// Runs compare_checker on a pseudo-terminal with the given environment and
// returns what the terminal received.
std::string run_on_terminal(const std::vector<std::string>& env) {
    const MismatchFiles files;
    const std::string& output = files.output;
    const std::string& answer = files.answer;
    int master = -1;
    termios raw{};
    ::cfmakeraw(&raw);  // no line-end translation: the bytes arrive as written
    const pid_t pid = ::forkpty(&master, nullptr, &raw, nullptr);
    if (pid == 0) {
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string program = std::string(ARBITON_PROGRAMS_DIR) + "/compare_checker";
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(output.c_str()),
                        const_cast<char*>(output.c_str()), const_cast<char*>(answer.c_str()), nullptr};
        ::execve(program.c_str(), argv, envp.data());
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
    return seen;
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

}  // namespace
