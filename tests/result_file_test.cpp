// A result file that is one of the files the run reads, on Windows: the
// volume and file index name the file whatever path reaches it, so the run
// fails and the file is left as it was. (tests/run_safety.sh shows the same
// on POSIX systems, with symbolic links, and runs only there.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arbiton/text.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

TEST(ResultFileIsARead, FailsAndLeavesTheFile) {
#ifndef _WIN32
    GTEST_SKIP() << "shown by tests/run_safety.sh here";
#endif
    struct Row {
        const char* what;
        const char* file;    // the file read that the result path reaches
        const char* result;  // the result path as passed
        bool hard_link;      // the result path is a hard link made to the file
    };
    const Row rows[] = {
        {"the answer by its own name", "ans.txt", "ans.txt", false},
        {"the input by another spelling", "in.txt", ".\\IN.TXT", false},
        {"the output through a hard link", "out.txt", "link.txt", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string dir = e2e::make_temp_dir();
        e2e::write_file(dir + "/in.txt", "input");
        e2e::write_file(dir + "/out.txt", "a");
        e2e::write_file(dir + "/ans.txt", "b");
        if (row.hard_link) fs::create_hard_link(dir + "/" + row.file, dir + "/" + row.result);
        const e2e::RunResult r = e2e::run_program(e2e::program_path(ARBITON_PROGRAMS_DIR, "compare_checker"),
                                                  {"in.txt", "out.txt", "ans.txt", row.result}, {.work_dir = dir});
        std::string console;
        ASSERT_TRUE(arbiton::utf8_to_cp866_string(
            std::string("Облом Файл результатов совпадает с читаемым файлом ") + row.file + " \r\n", console));
        EXPECT_EQ(r.exit_code, 4);
        EXPECT_EQ(arbiton::cp866_to_utf8(r.out), arbiton::cp866_to_utf8(console));
        EXPECT_EQ(e2e::read_file(dir + "/in.txt"), "input");
        EXPECT_EQ(e2e::read_file(dir + "/out.txt"), "a");
        EXPECT_EQ(e2e::read_file(dir + "/ans.txt"), "b");
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().rfind(".arbiton-result", 0), std::string::npos)
                << "a temporary result file was left";
        e2e::remove_tree(dir);
    }
}

}  // namespace
