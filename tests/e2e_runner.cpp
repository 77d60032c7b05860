// Runs every case folder under tests/cases/<program>/<case>/ against
// build/<program>; the folder layout is described in tests/cases/README.md.
// With ARBITON_E2E_BLESS set it writes the runs' results into the folder's
// expected files instead of comparing (tests/bless.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arbiton/text.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

// For a folder found on disk, program and name are the last two parts of dir. When a requested
// case is not found, find_cases builds one placeholder instead, with "missing" as its program.
struct CaseFolder {
    std::string program;
    std::string name;
    fs::path dir;
};

// The case folders' root: ARBITON_CASES_DIR when set (a copy elsewhere), else the source tree's.
fs::path cases_root() {
    const char* root = std::getenv("ARBITON_CASES_DIR");
    // An empty environment variable counts as unset. The quoted name is read at run time, while
    // the bare one is a macro fixed when the tests are built.
    return root != nullptr && *root != '\0' ? fs::path(root) : fs::path(ARBITON_CASES_DIR);
}

// Called while the suite is instantiated, before any test runs. A root that is not a folder gives
// an empty list, even when a single case was requested.
std::vector<CaseFolder> find_cases() {
    std::vector<CaseFolder> cases;
    const fs::path root = cases_root();
    if (!fs::is_directory(root)) return cases;
    for (const auto& program : fs::directory_iterator(root)) {
        if (!program.is_directory()) continue;
        for (const auto& c : fs::directory_iterator(program.path()))
            if (c.is_directory() && fs::exists(c.path() / "expect"))
                cases.push_back({program.path().filename().string(), c.path().filename().string(), c.path()});
    }
    // directory_iterator promises no order, so sorting by path keeps the order of the tests the
    // same from run to run.
    std::sort(cases.begin(), cases.end(),
              [](const CaseFolder& a, const CaseFolder& b) { return a.dir.string() < b.dir.string(); });
    // CTest runs one case per test: ARBITON_E2E_CASE=<program>/<case>.
    if (const char* only = std::getenv("ARBITON_E2E_CASE")) {
        std::erase_if(cases, [&](const CaseFolder& c) { return c.program + "/" + c.name != only; });
        // An unknown case becomes one test that fails on its first assertion; an empty list would
        // run nothing and look like success.
        if (cases.empty()) cases.push_back({"missing", only, root / only});
    }
    return cases;
}

// Splits each line at its first '=', so a value may itself contain one: "args = $input --x=1"
// gives the key "args" and the value "$input --x=1". A repeated key keeps its last value.
std::map<std::string, std::string> read_expect(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(e2e::read_file(file.string()));
    std::string line;
    while (std::getline(lines, line)) {
        // The file is read in binary and getline removes only the '\n', so a CRLF file would
        // otherwise leave '\r' at the end of each value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            // For an all-blank string the first erase removes everything; in the second, npos + 1
            // wraps to 0, which is valid on the empty string.
            s.erase(0, s.find_first_not_of(" \t"));
            s.erase(s.find_last_not_of(" \t") + 1);
            return s;
        };
        keys[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return keys;
}

// Expected files are UTF-8 for readability; the programs write code page 866.
std::string expected_bytes(const fs::path& file, bool* exists) {
    const std::string utf8 = e2e::read_file(file.string(), exists);
    std::string cp866;
    // A non-fatal failure is used because ASSERT macros cannot return from a function that yields
    // a value.
    if (!arbiton::utf8_to_cp866_string(utf8, cp866)) ADD_FAILURE() << file << " has no code page 866 form";
    return cp866;
}

// Shows bytes readably in a failure message.
std::string shown(const std::string& cp866) {
    std::string out;
    for (char ch : arbiton::cp866_to_utf8(cp866)) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 letters would be
        // negative and fall into the control-character branch. Byte 27 is shown as \x1b, since 27
        // >> 4 is 1 and 27 & 15 is 11.
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') out += "\\r";
        else if (b == '\n') out += "\\n";
        else if (b < 32) out += "\\x" + std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
        else out.push_back(ch);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Blessing: the expected files written from a run of the current build.

void write_bytes(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps "\r\n" as written; text mode on Windows would turn each '\n' into another
    // "\r\n".
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sets key = value in the expect file, keeping every other line as it is.
void set_expect_key(const fs::path& file, const std::string& key, const std::string& value) {
    std::istringstream lines(e2e::read_file(file.string()));
    std::string text;
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        std::string name = eq == std::string::npos ? "" : line.substr(0, eq);
        name.erase(name.find_last_not_of(" \t") + 1);
        // The whole name is compared, so setting "exit" leaves an "exit_with_result" line alone.
        if (!line.empty() && line[0] != '#' && name == key) {
            line = key + " = " + value;
            found = true;
        }
        text += line + "\n";
    }
    if (!found) text += key + " = " + value + "\n";
    write_bytes(file, text);
}

// The expected files of one run: its exit code, its console bytes and the
// result file it wrote. A console that names the run's temporary folder
// cannot be expected byte for byte and is left alone.
void bless_run(const fs::path& dir, bool with_result, bool default_crlf, const fs::path& console_file,
               const e2e::RunResult& r, const std::string& tmp, const std::string& result_path) {
    // Both flags hold only for the second run of the standard pair. A case with its own args that
    // uses $result stores its code under "exit", the key its run is checked against.
    set_expect_key(dir / "expect", with_result && default_crlf ? "exit_with_result" : "exit",
                   std::to_string(r.exit_code));
    if (r.out.find(tmp) != std::string::npos) {
        ADD_FAILURE() << "the console names the temporary folder; " << console_file << " is left as it was";
    } else if (default_crlf && r.out == "\r\n") {
        // For this run a missing console file already means "\r\n". For the other runs it means
        // the console is not checked, so there even a bare "\r\n" is written out.
        fs::remove(console_file);
    } else {
        write_bytes(console_file, arbiton::cp866_to_utf8(r.out));
    }
    if (!with_result) return;
    bool exists = false;
    const std::string result = e2e::read_file(result_path, &exists);
    if (exists) write_bytes(dir / "result.txt", arbiton::cp866_to_utf8(result));
    else fs::remove(dir / "result.txt");
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaseFolder; without it, parameters are printed as raw bytes.
void PrintTo(const CaseFolder& c, std::ostream* os) { *os << c.dir.string(); }

class E2E : public testing::TestWithParam<CaseFolder> {};

// Turns the expect file into one run, or two for the standard arguments without and with a result
// file, then either blesses or compares each.
TEST_P(E2E, Run) {
    const CaseFolder& c = GetParam();
    ASSERT_TRUE(fs::exists(c.dir / "expect")) << "no case folder " << c.dir;
    // Products are at build/<program>, test-only checkers at build/tests/<program>.
    std::string program = e2e::program_path(ARBITON_PROGRAMS_DIR, c.program);
    if (!fs::exists(program)) program = e2e::program_path(std::string(ARBITON_PROGRAMS_DIR) + "/tests", c.program);
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    auto keys = read_expect(c.dir / "expect");
    // Needed when blessing too: std::stoi below would throw on the empty string that keys["exit"]
    // creates for an absent key.
    ASSERT_TRUE(keys.count("exit")) << "expect has no exit";
#ifdef _WIN32
    if (keys.count("posix_only")) GTEST_SKIP() << "not on Windows: " << keys["posix_only"];
#endif
    // The run's working folder is the case folder, so file names in messages
    // are the short relative ones and the expected bytes are portable.
    const std::string work = c.dir.string();
    const std::string tmp = e2e::make_temp_dir();
    // Kept out of the case folder, which is the working folder and may hold the expected
    // result.txt.
    const std::string result_path = tmp + "/result.txt";
    const std::string input = "input.txt";
    const std::string output = "output.txt";
    const std::string answer = "answer.txt";

    // console_default_crlf decides what a missing console_file means: true expects exactly "\r\n",
    // false leaves the console unchecked.
    struct Run {
        std::vector<std::string> args;
        int exit_code;
        bool with_result;
        fs::path console_file;
        bool console_default_crlf;
    };
    std::vector<Run> runs;
    if (keys.count("args")) {
        std::vector<std::string> args;
        // Words are split at whitespace, so one argument cannot contain a blank. Placeholders must
        // match a whole word, except $tmp, which is a prefix: "$tmp/a.txt" becomes the temporary
        // folder followed by "/a.txt".
        std::istringstream words(keys["args"]);
        std::string w;
        bool uses_result = false;
        while (words >> w) {
            if (w == "$input") w = input;
            else if (w == "$output") w = output;
            else if (w == "$answer") w = answer;
            else if (w == "$result") w = result_path, uses_result = true;
            else if (w == "$null") w = e2e::null_device;
            else if (w.rfind("$tmp", 0) == 0) w = tmp + w.substr(4);
            else if (w == "\"\"") w.clear();  // an empty argument
            args.push_back(w);
        }
        runs.push_back({args, std::stoi(keys["exit"]), uses_result, c.dir / "console.txt", false});
    } else {
        runs.push_back({{input, output, answer}, std::stoi(keys["exit"]), false, c.dir / "console.txt", false});
        if (keys.count("exit_with_result"))
            runs.push_back({{input, output, answer, result_path},
                            std::stoi(keys["exit_with_result"]),
                            true,
                            c.dir / "console_with_result.txt",
                            true});
    }

    for (const Run& run : runs) {
        SCOPED_TRACE(run.with_result ? "run with a result file" : "run without a result file");
        // Both runs share this path, so a file left by an earlier one could pass for this run's
        // result.
        fs::remove(result_path);
        const e2e::RunResult r = e2e::run_program(program, run.args, {.work_dir = work, .timeout_seconds = 60});
        ASSERT_TRUE(r.started) << "cannot start " << program;
        ASSERT_FALSE(r.timed_out) << "the run did not end within 60 s";
        // Being set is enough, even to an empty value. The continue skips every comparison below.
        if (std::getenv("ARBITON_E2E_BLESS") != nullptr) {
            bless_run(c.dir, run.with_result, run.console_default_crlf, run.console_file, r, tmp, result_path);
            continue;
        }
        EXPECT_EQ(r.exit_code, run.exit_code) << "stderr: " << r.err;
        bool exists = false;
        std::string console = expected_bytes(run.console_file, &exists);
        if (!exists && run.console_default_crlf) {
            console = "\r\n";
            exists = true;
        }
        if (exists) {
            EXPECT_EQ(shown(r.out), shown(console)) << "console bytes differ";
        }
        if (run.with_result && fs::exists(c.dir / "result.txt")) {
            bool result_exists = false;
            const std::string actual = e2e::read_file(result_path, &result_exists);
            EXPECT_TRUE(result_exists) << "no result file was written";
            EXPECT_EQ(shown(actual), shown(expected_bytes(c.dir / "result.txt", &exists)));
        }
    }
    e2e::remove_tree(tmp);
}

// GoogleTest accepts only letters, digits and underscores here, so "demo" with "bad-order" becomes
// "demo__bad_order". Names must also be unique: folders of one program that differ only in
// punctuation would collide.
std::string case_name(const testing::TestParamInfo<CaseFolder>& info) {
    std::string name = info.param.program + "__" + info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, E2E, testing::ValuesIn(find_cases()), case_name);
// Without this, GoogleTest reports a failure when find_cases returns no cases.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(E2E);

}  // namespace
