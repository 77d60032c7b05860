/*
 * Gives tests a fixture with its own temporary folder and streams, and compares the console bytes
 * a finished run left. Expected texts are written in UTF-8 and pass through cp866 before the byte
 * comparison. SetUp resets state the whole library shares, so one test's result file name or
 * console output does not reach the next.
 */
#include "support.h"

#include <fstream>

#include "process.h"

namespace arbiton_tests {

std::string cp866(std::string_view utf8) {
    std::string out;
    if (!arbiton::utf8_to_cp866_string(utf8, out)) ADD_FAILURE() << "no code page 866 form: " << utf8;
    return out;
}

std::string console_line(std::string_view name_cp866, std::string_view comment_cp866) {
    std::string tail = " " + std::string(comment_cp866) + " ";
    // A 254-byte comment makes a 256-byte tail, so the closing blank is lost; name and CR LF are
    // added after the cut.
    if (tail.size() > 255) tail.resize(255);
    return std::string(name_cp866) + tail + "\r\n";
}

void expect_ends_bytes(const Outcome& outcome, int exit_code, std::string_view console_cp866) {
    EXPECT_TRUE(outcome.ended) << "the run did not end";
    EXPECT_EQ(outcome.exit_code, exit_code);
    // Shown as UTF-8 on a mismatch, so that the Russian texts are readable.
    EXPECT_EQ(arbiton::cp866_to_utf8(outcome.console), arbiton::cp866_to_utf8(console_cp866));
}

void expect_ends(const Outcome& outcome, int exit_code, std::string_view console_utf8) {
    expect_ends_bytes(outcome, exit_code, cp866(console_utf8));
}

void LibraryTest::SetUp() {
    arbiton::testing::capture_runs();
    arbiton::result_file_path = arbiton::Text255();
    arbiton::testing::take_console_bytes();
    dir_ = e2e::make_temp_dir();
}

void LibraryTest::TearDown() {
    for (auto& stream : streams_) stream->close();
    // Streams are closed before the folder goes, since Windows refuses to delete an open file.
    streams_.clear();
    arbiton::test_input.close();
    arbiton::contestant_output.close();
    arbiton::jury_answer.close();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string LibraryTest::path_of(std::string_view name) const { return (dir_ / name).string(); }

std::string LibraryTest::write_file(std::string_view name, std::string_view bytes) {
    const std::string path = path_of(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first makes a failed flush visible to the check below.
    file.close();
    EXPECT_TRUE(file) << "cannot write " << path;
    return path;
}

arbiton::CheckStream& LibraryTest::new_stream() {
    // Held by pointer, so returned references survive growth of the vector.
    streams_.push_back(std::make_unique<arbiton::CheckStream>());
    return *streams_.back();
}

arbiton::CheckStream& LibraryTest::open(std::string_view path, arbiton::StreamRole role, Outcome* opened) {
    arbiton::CheckStream& stream = new_stream();
    Outcome outcome = run_caught([&] { arbiton::open_stream(stream, path, role); });
    // Without opened, an ended run fails the test; with it, the caller judges.
    if (opened != nullptr) *opened = outcome;
    else if (outcome.ended) ADD_FAILURE() << "opening " << path << " ended the run: " << arbiton::cp866_to_utf8(outcome.console);
    return stream;
}

}  // namespace arbiton_tests
