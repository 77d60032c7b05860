// The Windows console path through its console calls, on any system: code
// page 866 for the run and the previous one put back, colours that keep the
// background and end in 7, the tone on a failure of the check.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support.h"

namespace arbiton_tests {
namespace {

// What the recorder's console shows before the run, and every call made.
struct Recorder {
    // Differs from 866, so a run has to switch the code page and put it back.
    unsigned code_page = 437;
    // The high four bits are the background, the low four the text colour: colour 12 on this
    // background is 0x1c, colour 7 is 0x17.
    unsigned short attributes = 0x1F;  // bright white on blue
    std::vector<std::string> calls;
};
// At namespace scope because the lambdas below become plain function pointers and cannot capture
// anything.
Recorder recorder;

// At least two digits, so that the expected strings have one fixed form: 7 would give 0x07.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", value);
    return text;
}

// The entries stand in the order of ConsoleCalls. The two getters record nothing, so calls lists
// only what changes the console or makes output.
const arbiton::platform::ConsoleCalls recording_calls = {
    [] { return recorder.code_page; },
    [](unsigned code_page) {
        recorder.calls.push_back("code page " + std::to_string(code_page));
        // Kept as a real console would keep it, so that later reads and the check after the run
        // see the last value set.
        recorder.code_page = code_page;
        return true;
    },
    [](unsigned short& attributes) {
        attributes = recorder.attributes;
        return true;
    },
    [](unsigned short attributes) {
        recorder.calls.push_back("attributes " + hex(attributes));
        recorder.attributes = attributes;
        return true;
    },
    [](unsigned frequency_hz, unsigned milliseconds) {
        // Only noted down: the tests make no sound.
        recorder.calls.push_back("beep " + std::to_string(frequency_hz) + " Hz " + std::to_string(milliseconds) + " ms");
    },
    [](std::string_view bytes) { recorder.calls.push_back("write " + arbiton::cp866_to_utf8(bytes)); },
};

void set_no_color(bool on) {
#ifdef _WIN32
    // On Windows an empty value removes the variable from the environment.
    _putenv_s("NO_COLOR", on ? "1" : "");
#else
    if (on) setenv("NO_COLOR", "1", 1);
    else unsetenv("NO_COLOR");
#endif
}

// Puts the recorder in place of the system's console for each test and takes it out again
// afterwards.
class WindowsConsole : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The recorder outlives a test, so each one starts from the default code page, colours and
        // an empty list.
        recorder = Recorder();
        arbiton::platform::set_console_calls(&recording_calls);
    }
    void TearDown() override {
        // Also reached after a failed assertion, so the recording calls do not stay installed for
        // tests of other fixtures.
        arbiton::platform::set_console_calls(nullptr);
        // The environment belongs to the whole process: a NO_COLOR left set would change the
        // colours of later tests.
        set_no_color(false);
        LibraryTest::TearDown();
    }
};

TEST_F(WindowsConsole, RunsAsTheVerdictsSay) {
    struct Row {
        const char* name;
        bool no_color;
        // What the console shows before the run, and must show again after it.
        unsigned code_page;
        bool with_result;
        arbiton::Verdict verdict;
        // Every recorded call in order, with written bytes turned into UTF-8.
        std::vector<std::string> calls;
    };
    const std::string usage = arbiton::cp866_to_utf8(std::string(arbiton::usage_text.view()));
    const Row rows[] = {
        {"wrong answer: colour 12 on the kept background, then 7",
         false, 437, false, arbiton::wrong_answer,
         {"code page 866", "attributes 0x1c", "write WA Неверный ответ", "attributes 0x17", "write  почти \r\n",
          "code page 437"}},
        {"failure of the check: the tone first",
         false, 437, false, arbiton::judge_failure,
         {"code page 866", "beep 100 Hz 30 ms", "attributes 0x1c", "write Облом", "attributes 0x17",
          "write  почти \r\n", "code page 437"}},
        {"ok with a result file: only the line end, and colour 7 at the end",
         false, 437, true, arbiton::ok,
         {"code page 866", "write \r\n", "attributes 0x17", "code page 437"}},
        {"NO_COLOR: no colours, the code page and the tone all the same",
         true, 437, false, arbiton::judge_failure,
         {"code page 866", "beep 100 Hz 30 ms", "write Облом почти \r\n", "code page 437"}},
        {"a console already in code page 866 is left in it",
         false, 866, false, arbiton::ok,
         {"attributes 0x1a", "write ok", "attributes 0x17", "write  почти \r\n"}},
    };
    // Empty files are enough: the body concludes at once and reads no value from them.
    const std::string input = write_file("input.txt", "");
    const std::string output = write_file("output.txt", "");
    const std::string answer = write_file("answer.txt", "");
    const std::string result = path_of("result.txt");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before left its calls and attributes 0x17 behind; without a new recorder the
        // expected 0x1c and 0x1a would still match, but the list would not.
        recorder = Recorder();
        recorder.code_page = row.code_page;
        set_no_color(row.no_color);
        const char* argv[] = {"checker", input.c_str(), output.c_str(), answer.c_str(), result.c_str()};
        const Outcome outcome = run_caught([&] {
            // argv holds five entries in every row; the count alone decides whether the result
            // file is seen.
            arbiton::start_check(row.with_result ? 5 : 4, argv);
            // Comments are held in code page 866, while this source is UTF-8; the recorder's write
            // converts back for the comparison.
            arbiton::conclude(row.verdict, arbiton::Text255(cp866("почти")));
        });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.console, "") << "everything went through the console calls";
        // Whole lists are compared, so a missing, extra or misplaced call fails the row.
        EXPECT_EQ(recorder.calls, row.calls);
        // In the 866 row this holds without any code page call, and the list above shows that none
        // was made.
        EXPECT_EQ(recorder.code_page, row.code_page) << "the code page is put back";
    }
}

// A Windows console acts on control bytes as a terminal does: a comment's are shown as \xHH.
TEST_F(WindowsConsole, ControlBytesOfACommentShownEscaped) {
    const std::string empty = write_file("empty.txt", "");
    const char* argv[] = {"checker", empty.c_str(), empty.c_str(), empty.c_str()};
    run_caught([&] {
        arbiton::start_check(4, argv);
        // The literal is split after \x07 because the b would otherwise be read as a further hex
        // digit. The bytes are a clear-screen sequence and a bell.
        arbiton::conclude(arbiton::wrong_answer, arbiton::Text255(std::string_view("a\x1b[2J\x07" "b")));
    });
    // Stops the test before calls[4] could be read past the end.
    ASSERT_GE(recorder.calls.size(), 5u);
    // Code page, colour, result name and colour 7 come first, so the comment is the fifth call.
    EXPECT_EQ(recorder.calls[4], "write  a\\x1B[2J\\x07b \r\n");
}

// The usage failure comes before any file is opened and still restores the console.
TEST_F(WindowsConsole, UsageFailureRestoresTheCodePage) {
    // Two arguments after the program name, one fewer than the three files needed.
    const char* argv[] = {"checker", "a", "b"};
    const Outcome outcome = run_caught([&] { arbiton::start_check(3, argv); });
    EXPECT_EQ(outcome.exit_code, 4);
    const std::string usage = arbiton::cp866_to_utf8(std::string(arbiton::usage_text.view()));
    // The same sequence as a failure of the check, tone first, with the usage text in place of the
    // comment.
    const std::vector<std::string> expected = {"code page 866", "beep 100 Hz 30 ms", "attributes 0x1c", "write Облом",
                                               "attributes 0x17", "write  " + usage + " \r\n", "code page 437"};
    EXPECT_EQ(recorder.calls, expected);
}

}  // namespace
}  // namespace arbiton_tests
