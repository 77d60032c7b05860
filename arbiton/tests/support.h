// Helpers of the library's in-process tests: fixture files in a temporary
// folder, streams of a test's own, and the end of a run caught as a value.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"

namespace arbiton_tests {

using arbiton::operator""_cp866;

// The code page 866 bytes of a UTF-8 text, so that expectations stay readable.
std::string cp866(std::string_view utf8);

// How a piece of checker code came back: it returned, or the run ended.
using Outcome = arbiton::testing::CheckRun;

// Runs body; an end of the run becomes an Outcome instead of an exception.
using arbiton::testing::run_caught;

// The console line of a run without a result file: name, blank, comment, blank, CR LF,
// where " " + comment + " " is cut at 255 bytes (all in code page 866).
std::string console_line(std::string_view name_cp866, std::string_view comment_cp866);

// Expects the run to have ended with exit_code and exactly these console
// bytes, given as UTF-8 (file names in them are ASCII).
void expect_ends(const Outcome& outcome, int exit_code, std::string_view console_utf8);
// The same with the console bytes given as code page 866.
void expect_ends_bytes(const Outcome& outcome, int exit_code, std::string_view console_cp866);

// Every test starts with runs captured, no result file named, an empty
// console and a fresh temporary folder, removed afterwards.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:  // the helpers are used from the tables' lambdas too

    // Writes bytes to a file of the temporary folder; returns its path.
    std::string write_file(std::string_view name, std::string_view bytes);
    // The path of a name in the temporary folder (the file may not exist).
    std::string path_of(std::string_view name) const;

    // A stream of the test's own (its 64 KiB block lives on the heap),
    // closed at the end of the test.
    arbiton::CheckStream& new_stream();
    // new_stream opened on path; opening may end the run (a missing output).
    arbiton::CheckStream& open(std::string_view path, arbiton::StreamRole role, Outcome* opened = nullptr);

    std::filesystem::path dir_;

private:
    std::vector<std::unique_ptr<arbiton::CheckStream>> streams_;
};

}  // namespace arbiton_tests
