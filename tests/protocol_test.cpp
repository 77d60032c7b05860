// The checkers' programs for the judging systems' protocols, run the way
// each system runs them: a problem-package validator (DOMjudge, Kattis) with
// the contestant's output on standard input and a feedback folder, the
// exit-code convention 0/1/2/3/7, and CMS. Every scenario is judged by all
// three protocols and run in several ways (standard input a file or a pipe,
// absolute or relative paths from another working folder, an empty
// environment, a feedback folder with or without its trailing '/', flags).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "arbiton/text.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

const std::string programs_dir = ARBITON_PROGRAMS_DIR;
const std::string cases_dir = ARBITON_CASES_DIR;

std::string program_path(const std::string& name) {
    const std::string product = e2e::program_path(programs_dir, name);
    return fs::exists(product) ? product : e2e::program_path(programs_dir + "/tests", name);
}

void write_file(const fs::path& path, const std::string& bytes) {
    ASSERT_TRUE(e2e::write_file(path.string(), bytes)) << path;
}

std::string all_bytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

// The files of a test; nullopt: the file does not exist.
struct Files {
    std::string input;
    std::optional<std::string> answer;
    std::optional<std::string> output;
};

Files case_files(const std::string& case_name) {
    const std::string dir = cases_dir + "/arc_checker/" + case_name + "/";
    return {e2e::read_file(dir + "input.txt"), e2e::read_file(dir + "answer.txt"), e2e::read_file(dir + "output.txt")};
}

// One test judged by one checker, and what each protocol must report. In
// the texts, $answer and $output stand for the path as passed.
struct Scenario {
    std::string name;
    std::string checker;
    Files files;
    int validator_exit;
    std::string judge_message;              // judgemessage.txt
    std::optional<std::string> team_message;  // teammessage.txt, when written
    int exitcode_exit;
    std::string exitcode_line;  // standard output of the exit-code protocol
    int cms_exit;
    std::string cms_score;  // standard output of the CMS protocol
    std::string cms_message;  // its standard error
};

const std::string wa = "WA Неверный ответ";
const std::string pe = "PE Неверный формат вывода";
const std::string pc = "PC Частично-верный ответ";
const std::string jf = "Облом";

// Standard error of the CMS protocol: the result name alone on the line the
// contestant sees, the comment on a line for the jury.
std::string cms_message(const std::string& name, const std::string& comment) {
    return name + "\n" + (comment.empty() ? "" : "ADMIN_MESSAGE: " + comment + "\n");
}

const std::vector<Scenario> scenarios = {
    {"compare_accepted", "compare_checker", {"", "1 2 3\n", "1\n2   3\r\n\n"},
     42, "ok\n", std::nullopt, 0, "ok\n", 0, "1.0\n", cms_message("ok", "")},
    {"compare_wrong_answer", "compare_checker", {"", "6\n", "7\n"},
     43, wa + " \"7\" вместо \"6\" в позиции 1\n", wa + "\n", 1, wa + " \"7\" вместо \"6\" в позиции 1\n",
     0, "0.0\n", cms_message(wa, "\"7\" вместо \"6\" в позиции 1")},
    {"compare_output_too_short", "compare_checker", {"", "6 7\n", "6\n"},
     43, wa + " Слишком короткий ответ\n", wa + "\n", 1, wa + " Слишком короткий ответ\n",
     0, "0.0\n", cms_message(wa, "Слишком короткий ответ")},
    // Control bytes of a comment are written as \xHH: every message is one printable UTF-8 line.
    {"compare_binary_junk", "compare_checker", {"", "6\n", all_bytes()},
     43, wa + " \"\\x00\" вместо \"6\" в позиции 1\n", wa + "\n", 1, wa + " \"\\x00\" вместо \"6\" в позиции 1\n",
     0, "0.0\n", cms_message(wa, "\"\\x00\" вместо \"6\" в позиции 1")},
    {"compare_jury_answer_as_output", "compare_checker", {"", "YES\n1 2\n", "YES\n1 2\n"},
     42, "ok\n", std::nullopt, 0, "ok\n", 0, "1.0\n", cms_message("ok", "")},
    {"compare_missing_answer", "compare_checker", {"", std::nullopt, "6\n"},
     1, jf + " Отсутствует файл $answer ($answer)\n", std::nullopt, 3, jf + " Отсутствует файл $answer ($answer)\n",
     1, "", cms_message(jf, "Отсутствует файл $answer ($answer)")},
    {"arc_accepted", "arc_checker", case_files("yes_valid_jury_yes_accepted"),
     42, "ok\n", std::nullopt, 0, "ok\n", 0, "1.0\n", cms_message("ok", "")},
    // The progress mark "." of the checkers' own console stays off the protocols' standard output.
    {"arc_progress_mark_not_shown", "arc_checker", case_files("arcs_of_one_circle_write_a_dot"),
     42, "ok\n", std::nullopt, 0, "ok\n", 0, "1.0\n", cms_message("ok", "")},
    {"arc_wrong_answer", "arc_checker", case_files("no_jury_yes_wrong_answer_test_not_read"),
     43, wa + " NO вместо YES\n", wa + "\n", 1, wa + " NO вместо YES\n", 0, "0.0\n", cms_message(wa, "NO вместо YES")},
    {"arc_presentation_error", "arc_checker", case_files("coordinate_is_a_word"),
     43, pe + " Вместо \"ten\" ожидалось вещественное\n", pe + "\n", 2, pe + " Вместо \"ten\" ожидалось вещественное\n",
     0, "0.0\n", cms_message(pe, "Вместо \"ten\" ожидалось вещественное")},
    {"verdict_presentation_error", "verdict_checker", {"", "3\nbad layout\n", ""},
     43, pe + " bad layout\n", pe + "\n", 2, pe + " bad layout\n", 0, "0.0\n", cms_message(pe, "bad layout")},
    {"verdict_extra_output", "verdict_checker", {"", "0\nfine\n", "data\n"},
     43, pe + " Лишняя информация в выходном файле\n", pe + "\n", 2, pe + " Лишняя информация в выходном файле\n",
     0, "0.0\n", cms_message(pe, "Лишняя информация в выходном файле")},
    {"verdict_partial_half", "verdict_checker", {"", "1\nhalf done\n0.5\n", ""},
     43, "0.5 " + pc + " half done\n", std::nullopt, 7, "0.5 " + pc + " half done\n", 0, "0.5\n", cms_message(pc, "half done")},
    {"verdict_partial_without_points", "verdict_checker", {"", "1\nsome\n", ""},
     43, "0.0 " + pc + " some\n", std::nullopt, 7, "0.0 " + pc + " some\n", 0, "0.0\n", cms_message(pc, "some")},
    {"verdict_partial_points_above_one", "verdict_checker", {"", "1\nx\n1.5\n", ""},
     1, jf + " Доля баллов вне отрезка [0, 1]\n", std::nullopt, 3, jf + " Доля баллов вне отрезка [0, 1]\n",
     1, "", cms_message(jf, "Доля баллов вне отрезка [0, 1]")},
    {"verdict_judge_failure", "verdict_checker", {"", "4\nbroken test\n", ""},
     1, jf + " broken test\n", std::nullopt, 3, jf + " broken test\n", 1, "", cms_message(jf, "broken test")},
    {"verdict_missing_output", "verdict_checker", {"", "0\n", std::nullopt},
     // The validator reads standard input, which is never missing: an empty output.
     42, "ok\n", std::nullopt, 2, pe + " Отсутствует файл $output\n", 0, "0.0\n", cms_message(pe, "Отсутствует файл $output")},
};

// How the judging system starts the program.
struct Style {
    std::string name;
    bool relative_paths;  // the files named relative to a working folder beside them
    bool stdin_pipe;
    bool empty_environment;
    bool trailing_slash;
    std::vector<std::string> flags;
};

const std::vector<Style> styles = {
    {"absolute_file", false, false, false, false, {}},
    {"relative_pipe_no_environment", true, true, true, true, {"case_sensitive", "space_change_sensitive"}},
    {"absolute_pipe_flags", false, true, false, true, {"float_tolerance", "1e-6"}},
    {"relative_file_no_environment", true, false, true, false, {}},
};

std::string substituted(std::string text, const std::string& answer, const std::string& output) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"$answer", answer}, {"$output", output}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

// Every file below root with its size and modification time.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::error_code error;
        const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        const auto modified = fs::last_write_time(entry.path(), error).time_since_epoch().count();
        files[entry.path().string()] = std::to_string(size) + "@" + std::to_string(modified);
    }
    return files;
}

// A test's folders: data/ with the files, work/ the working folder (empty),
// feedback/ for the validator.
struct Folders {
    fs::path root, data, work, feedback;
    std::string input, answer, output;  // as passed on the command line
};

Folders make_folders(const Files& files, const Style& style) {
    Folders f;
    f.root = e2e::make_temp_dir();
    f.data = f.root / "data";
    f.work = f.root / "work";
    f.feedback = f.root / "feedback";
    fs::create_directories(f.data);
    fs::create_directories(f.work);
    fs::create_directories(f.feedback);
    write_file(f.data / "input.txt", files.input);
    if (files.answer) write_file(f.data / "answer.txt", *files.answer);
    if (files.output) write_file(f.data / "output.txt", *files.output);
    const std::string prefix = style.relative_paths ? "../data/" : f.data.string() + "/";
    f.input = prefix + "input.txt";
    f.answer = prefix + "answer.txt";
    f.output = prefix + "output.txt";
    return f;
}

// A run in the working folder, with the output on standard input.
e2e::RunOptions stdin_of(const Files& files, const Folders& f, const Style& style) {
    e2e::RunOptions in;
    in.work_dir = f.work.string();
    in.replace_environment = style.empty_environment;
    in.stdin_is_pipe = style.stdin_pipe;
    if (style.stdin_pipe) in.stdin_bytes = files.output.value_or("");
    else if (files.output) in.stdin_file = (f.data / "output.txt").string();
    return in;
}

std::vector<std::string> with_flags(std::vector<std::string> args, const Style& style) {
    args.insert(args.end(), style.flags.begin(), style.flags.end());
    return args;
}

struct Param {
    Scenario scenario;
    Style style;
};

void PrintTo(const Param& p, std::ostream* os) { *os << p.scenario.name << "/" << p.style.name; }

std::vector<Param> all_params() {
    std::vector<Param> params;
    for (const Scenario& s : scenarios)
        for (const Style& st : styles) params.push_back({s, st});
    return params;
}

std::string param_name(const testing::TestParamInfo<Param>& info) {
    return info.param.scenario.name + "__" + info.param.style.name;
}

class Protocols : public testing::TestWithParam<Param> {};

TEST_P(Protocols, Validator) {
    const Scenario& s = GetParam().scenario;
    const Style& style = GetParam().style;
    Folders f = make_folders(s.files, style);
    std::string feedback = style.relative_paths ? "../feedback" : f.feedback.string();
    if (style.trailing_slash) feedback += "/";
    const auto data_before = snapshot(f.data);
    const e2e::RunResult r = e2e::run_program(program_path(s.checker + "_validator"),
                                              with_flags({f.input, f.answer, feedback}, style),
                                              stdin_of(s.files, f, style));
    EXPECT_EQ(r.exit_code, s.validator_exit) << r.err;
    EXPECT_EQ(r.out, "") << "nothing may reach standard output";
    const std::string judge = substituted(s.judge_message, f.answer, f.output);
    bool exists = false;
    EXPECT_EQ(e2e::read_file((f.feedback / "judgemessage.txt").string(), &exists), judge);
    EXPECT_TRUE(exists);
    const std::string team = e2e::read_file((f.feedback / "teammessage.txt").string(), &exists);
    EXPECT_EQ(exists, s.team_message.has_value());
    if (s.team_message) {
        EXPECT_EQ(team, *s.team_message);
    }
    EXPECT_EQ(r.err, s.validator_exit == 1 ? judge : "");
    // Nothing is written outside the feedback folder, and there only the two messages.
    EXPECT_TRUE(fs::is_empty(f.work)) << "the working folder received a file";
    EXPECT_EQ(snapshot(f.data), data_before) << "the test's files changed";
    for (const auto& entry : fs::directory_iterator(f.feedback)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "judgemessage.txt" || name == "teammessage.txt") << name;
    }
    e2e::remove_tree(f.root.string());
}

// Runs program on the files with the arguments that args_of names, in an
// empty working folder; $answer and $output in out and err are the paths.
void expect_run(const std::string& program, const Files& files, const Style& style,
                const std::function<std::vector<std::string>(const Folders&)>& args_of, int exit_code,
                const std::string& out, const std::string& err) {
    Folders f = make_folders(files, style);
    e2e::RunOptions in;
    in.work_dir = f.work.string();
    in.replace_environment = style.empty_environment;
    const e2e::RunResult r = e2e::run_program(program_path(program), args_of(f), in);
    EXPECT_EQ(r.exit_code, exit_code);
    EXPECT_EQ(r.out, substituted(out, f.answer, f.output));
    EXPECT_EQ(r.err, substituted(err, f.answer, f.output));
    EXPECT_TRUE(fs::is_empty(f.work)) << "the working folder received a file";
    e2e::remove_tree(f.root.string());
}

TEST_P(Protocols, ExitCodes) {
    const Scenario& s = GetParam().scenario;
    const Style& style = GetParam().style;
    expect_run(
        s.checker + "_exitcode", s.files, style,
        [&](const Folders& f) { return with_flags({f.input, f.output, f.answer}, style); }, s.exitcode_exit,
        s.exitcode_line, "");
}

TEST_P(Protocols, Cms) {
    const Scenario& s = GetParam().scenario;
    expect_run(
        s.checker + "_cms", s.files, GetParam().style,
        [](const Folders& f) { return std::vector<std::string>{f.input, f.answer, f.output}; }, s.cms_exit, s.cms_score,
        s.cms_message);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Protocols, testing::ValuesIn(all_params()), param_name);

// CMS's rule for a line of a checker's message (cms/grading/steps/trusted.py,
// _sanitize_message): a line that is not UTF-8 or holds a character U+0000
// to U+0008, U+000A to U+001F or U+007F to U+00BF is refused, and the test
// then ends as an evaluation failure instead of a score.
bool cms_accepts(const std::string& line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > line.size()) return false;
        char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next >> 6) != 2) return false;
            code_point = (code_point << 6) | (next & 0x3F);
        }
        if (code_point <= 0x08 || (code_point >= 0x0A && code_point <= 0x1F) || (code_point >= 0x7F && code_point <= 0xBF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Every byte in a contestant's token, the four that code page 866 turns into
// characters CMS refuses (0xF8 degree, 0xFA middle dot, 0xFD currency sign,
// 0xFF no-break space) among them, gives a score with messages CMS takes;
// the line the contestant sees is the result name alone, and the comment,
// which quotes the jury's answer, is on the ADMIN_MESSAGE line.
TEST(CmsMessages, EveryByteGivesAScoreAndTheJuryAnswerStaysWithTheJury) {
    const std::vector<std::string> names = {"ok", wa, pe, pc};
    struct Checker {
        std::string name;
        std::string answer;      // the jury's answer
        std::string jury_token;  // quoted by a rejection's comment
        std::string (*output)(char byte);
    };
    const Checker checkers[] = {
        {"compare_checker", "1 2 Q\n", "\"Q\"", [](char b) { return std::string("1 2 ") + b + "\n"; }},
        {"arc_checker", "YES\n", "YES", [](char b) { return std::string("NO") + b + "\n"; }},
    };
    const fs::path root = e2e::make_temp_dir();
    write_file(root / "input.txt", "3 3\n1 2\n2 3\n3 1\n1 2 3\n");
    for (const Checker& checker : checkers) {
        write_file(root / "answer.txt", checker.answer);
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(checker.name + ", byte " + std::to_string(b));
            write_file(root / "output.txt", checker.output(static_cast<char>(b)));
            const e2e::RunResult r = e2e::run_program(program_path(checker.name + "_cms"),
                                                      {"input.txt", "answer.txt", "output.txt"}, {.work_dir = root.string()});
            ASSERT_EQ(r.exit_code, 0) << r.err;
            EXPECT_TRUE(r.out == "0.0\n" || r.out == "1.0\n") << r.out;
            std::istringstream lines(r.err);
            std::string first;
            std::getline(lines, first);
            EXPECT_TRUE(cms_accepts(first)) << first;
            EXPECT_NE(std::find(names.begin(), names.end(), first), names.end()) << "not a result name: " << first;
            EXPECT_EQ(first.find(checker.jury_token), std::string::npos) << first;
            int admin_lines = 0;
            for (std::string line; std::getline(lines, line); ++admin_lines) {
                EXPECT_TRUE(cms_accepts(line)) << line;
                EXPECT_EQ(line.rfind("ADMIN_MESSAGE: ", 0), 0U) << "CMS reads no other line: " << line;
                // The comment that names a mismatch quotes the jury's token.
                if (line.find("вместо") != std::string::npos) {
                    EXPECT_NE(line.find(checker.jury_token), std::string::npos) << line;
                }
            }
            EXPECT_EQ(admin_lines, first == "ok" ? 0 : 1) << r.err;
        }
    }
    // The refused characters as the contestant's bytes, written as escapes.
    write_file(root / "answer.txt", "1 2 Q\n");
    for (const char* byte : {"\\xf8", "\\xfa", "\\xfd", "\\xff"}) {
        write_file(root / "output.txt", std::string("1 2 ") + static_cast<char>(std::stoi(byte + 2, nullptr, 16)));
        const e2e::RunResult r = e2e::run_program(program_path("compare_checker_cms"), {"input.txt", "answer.txt", "output.txt"},
                                                  {.work_dir = root.string()});
        EXPECT_EQ(r.err, cms_message(wa, std::string("\"") + byte + "\" вместо \"Q\" в позиции 3"));
    }
    e2e::remove_tree(root.string());
}

// Runs that fail before any verdict: the argument count and the feedback folder.
struct Misuse {
    std::string name;
    std::string program;
    std::vector<std::string> args;  // $data: the data folder, $missing: a folder that does not exist
    int exit_code;
    std::string out;
    std::string err;
};

const std::string usage = "Облом Программа должна запускаться с параметрами: ";

const std::vector<Misuse> misuses = {
    {"validator_two_arguments", "compare_checker_validator", {"$data/input.txt", "$data/answer.txt"}, 1, "",
     usage + "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<флаги>] < <OUTPUT-FILE>\n"},
    {"validator_missing_feedback_folder", "compare_checker_validator",
     {"$data/input.txt", "$data/answer.txt", "$missing"}, 1, "",
     "Невозможно создать файл результатов в $missing: " + wa + " Слишком короткий ответ\n"},
    {"exitcode_two_arguments", "compare_checker_exitcode", {"$data/input.txt", "$data/answer.txt"}, 3,
     usage + "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE>\n", ""},
    {"cms_no_arguments", "compare_checker_cms", {}, 1, "",
     cms_message(jf, "Программа должна запускаться с параметрами: <INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>")},
};

class ProtocolMisuse : public testing::TestWithParam<Misuse> {};

TEST_P(ProtocolMisuse, Run) {
    const Misuse& m = GetParam();
    const fs::path root = e2e::make_temp_dir();
    write_file(root / "input.txt", "");
    write_file(root / "answer.txt", "6\n");
    const std::string missing = (root / "missing").string();
    std::vector<std::string> args;
    for (const std::string& a : m.args)
        args.push_back(a == "$missing" ? missing : a.rfind("$data", 0) == 0 ? root.string() + a.substr(5) : a);
    const e2e::RunResult r = e2e::run_program(program_path(m.program), args, {.work_dir = root.string()});
    EXPECT_EQ(r.exit_code, m.exit_code);
    EXPECT_EQ(r.out, m.out);
    std::string err = m.err;
    if (const std::size_t at = err.find("$missing"); at != std::string::npos) err.replace(at, 8, missing);
    EXPECT_EQ(r.err, err);
    EXPECT_FALSE(fs::exists(missing)) << "the feedback folder must not be made up";
    e2e::remove_tree(root.string());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtocolMisuse, testing::ValuesIn(misuses),
                         [](const testing::TestParamInfo<Misuse>& info) { return info.param.name; });

// Every file the validator opens for writing, creates, renames or removes,
// as strace sees it, lies in the feedback folder. Skipped where strace is
// missing or may not trace.
TEST(ValidatorFiles, WrittenOnlyInTheFeedbackFolder) {
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "no strace";
    for (const Scenario& s : scenarios) {
        if (s.checker != "compare_checker") continue;
        SCOPED_TRACE(s.name);
        const Style& style = styles[1];
        Folders f = make_folders(s.files, style);
        const std::string log = (f.root / "trace.log").string();
        const e2e::RunResult r = e2e::run_program(
            strace,
            with_flags({"-f", "-qq", "-o", log, "-e",
                        "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,"
                        "symlink,symlinkat,truncate,chmod,fchmodat",
                        program_path(s.checker + "_validator"), f.input, f.answer, "../feedback/"},
                       style),
            stdin_of(s.files, f, style));
        bool traced = false;
        const std::string trace = e2e::read_file(log, &traced);
        if (!traced || trace.find("open") == std::string::npos) {
            e2e::remove_tree(f.root.string());
            GTEST_SKIP() << "strace cannot trace here: " << r.err;
        }
        EXPECT_EQ(r.exit_code, s.validator_exit);
        EXPECT_EQ(r.out, "");
        std::size_t writes = 0;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            const bool opens = line.find("open") != std::string::npos;
            const bool writing = line.find("O_WRONLY") != std::string::npos ||
                                 line.find("O_RDWR") != std::string::npos || line.find("O_CREAT") != std::string::npos;
            if ((opens && !writing) || line.find(" = -1 ") != std::string::npos) continue;
            const std::size_t first = line.find('"');
            if (first == std::string::npos) continue;
            const std::string path = line.substr(first + 1, line.find('"', first + 1) - first - 1);
            const fs::path resolved = fs::weakly_canonical(fs::path(path).is_absolute() ? fs::path(path) : f.work / path);
            const std::string inside = fs::weakly_canonical(f.feedback).string() + "/";
            EXPECT_EQ(resolved.string().rfind(inside, 0), 0U) << line;
            ++writes;
        }
        EXPECT_GE(writes, 1U) << "the trace shows no feedback file written:\n" << trace;
        e2e::remove_tree(f.root.string());
    }
}

// A contestant's output far larger than a pipe holds and than one read block
// streams through standard input.
TEST(ValidatorStandardInput, LargeOutputThroughAPipe) {
    const fs::path root = e2e::make_temp_dir();
    std::string answer;
    for (int i = 0; i < 300000; ++i) answer += std::to_string(i) + "\n";
    std::string output = answer;
    for (char& c : output)
        if (c == '\n') c = ' ';
    write_file(root / "input.txt", "");
    write_file(root / "answer.txt", answer);
    e2e::RunOptions in;
    in.work_dir = root.string();
    in.stdin_is_pipe = true;
    in.stdin_bytes = output;
    const e2e::RunResult r = e2e::run_program(program_path("compare_checker_validator"),
                                              {"input.txt", "answer.txt", "."}, in);
    EXPECT_EQ(r.exit_code, 42) << r.err;
    EXPECT_EQ(e2e::read_file((root / "judgemessage.txt").string()), "ok\n");
    e2e::remove_tree(root.string());
}

// A checker that ends without a verdict, in each of the four protocols:
// never an accept, always a failure of the check that says what happened.
TEST(UnfinishedChecker, EveryWayOfEndingWithoutAVerdictFailsTheCheck) {
    const std::string ended = "Программа проверки завершилась без вердикта";
    struct Row {
        std::string mode;
        std::string comment;
        bool started;  // start_check ran: the arguments were taken
    };
    const Row rows[] = {
        {"returns", ended, true},
        {"exits", ended, true},
        {"exits_42", ended, true},
        {"unstarted_returns", ended + " и без вызова start_check", false},
        {"unstarted_reads", "Программа проверки читает файл до вызова start_check", false},
        {"unstarted_accepts", "Программа проверки вынесла вердикт без вызова start_check", false},
    };
    const fs::path root = e2e::make_temp_dir();
    const std::string in = (root / "input.txt").string(), out = (root / "output.txt").string(),
                      ans = (root / "answer.txt").string(), result = (root / "result.txt").string();
    write_file(out, "4 junk\n");
    write_file(ans, "4\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        write_file(in, row.mode + "\n");
        // The checkers' own protocol, with and without a result file.
        std::string line;
        ASSERT_TRUE(arbiton::utf8_to_cp866_string(jf + " " + row.comment + " \r\n", line));
        e2e::RunResult r = e2e::run_program(program_path("unfinished_checker"), {in, out, ans}, {.work_dir = root.string()});
        EXPECT_EQ(r.exit_code, 4);
        EXPECT_EQ(r.out, line);
        fs::remove(result);
        r = e2e::run_program(program_path("unfinished_checker"), {in, out, ans, result}, {.work_dir = root.string()});
        EXPECT_EQ(r.exit_code, 4);
        if (row.started) {
            std::string file;
            ASSERT_TRUE(arbiton::utf8_to_cp866_string(".Arbiton Result Number = 4\r\n.Result name (optional) = " + jf +
                                                          "\r\n.Check Comments = " + row.comment + "\r\n",
                                                      file));
            EXPECT_EQ(e2e::read_file(result), file);
            EXPECT_EQ(r.out, "\r\n");
        } else {
            // The fourth argument was never taken: the report is the console's.
            EXPECT_FALSE(fs::exists(result));
            EXPECT_EQ(r.out, line);
        }
        // The problem-package validator: a judge error, never 42.
        const fs::path feedback = root / "feedback";
        fs::remove_all(feedback);
        fs::create_directories(feedback);
        r = e2e::run_program(program_path("unfinished_checker_validator"), {in, ans, feedback.string()},
                             {.work_dir = root.string(), .stdin_file = out});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, jf + " " + row.comment + "\n");
        bool exists = false;
        const std::string judge = e2e::read_file((feedback / "judgemessage.txt").string(), &exists);
        EXPECT_EQ(exists, row.started);
        if (row.started) {
            EXPECT_EQ(judge, jf + " " + row.comment + "\n");
        }
        // The exit-code convention and CMS.
        r = e2e::run_program(program_path("unfinished_checker_exitcode"), {in, out, ans}, {.work_dir = root.string()});
        EXPECT_EQ(r.exit_code, 3);
        EXPECT_EQ(r.out, jf + " " + row.comment + "\n");
        r = e2e::run_program(program_path("unfinished_checker_cms"), {in, ans, out}, {.work_dir = root.string()});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, cms_message(jf, row.comment));
    }
    e2e::remove_tree(root.string());
}

}  // namespace
