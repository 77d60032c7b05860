// CheckStream: opening, lookahead, skipping, tokens and lines, the block
// buffer underneath, and how each reading problem ends the run per role.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "process.h"
#include "support.h"

namespace arbiton_tests {
namespace {

using arbiton::CheckStream;
using arbiton::StreamRole;
using arbiton::role_answer;
using arbiton::role_input;
using arbiton::role_output;

// Boundary cases below are written as offsets from this value, such as block - 1 or block + 1, so
// they keep hitting the edges if the buffer size changes.
constexpr std::size_t block = CheckStream::buffer_size;

// n bytes of every value but 26, so that only a 26 placed on purpose ends a file.
std::string pattern(std::size_t n) {
    // Stepping by 7 alone would repeat after 256 bytes and make all 64 KiB blocks identical. The i
    // / 251 term shifts the sequence by one after each 251 bytes, so a block that is repeated,
    // dropped or swapped shows up in the comparison.
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>((i * 7 + i / 251) % 256);
        // 26 is turned into 27 rather than left out, so the result still has exactly n bytes.
        bytes[i] = static_cast<char>(b == 26 ? 27 : b);
    }
    return bytes;
}

// Works on its own copy of the bytes. The position must be below the size: pattern(block + 1) is
// the shortest content that can take a byte at block.
std::string with_byte_at(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// Replaces every "{path}" of a UTF-8 template.
std::string fill_path(std::string text, const std::string& path) {
    // The search restarts from the beginning after each replacement, so the path itself must not
    // contain "{path}", or the loop would never end. 6 is the length of the placeholder.
    for (std::size_t at; (at = text.find("{path}")) != std::string::npos;) text.replace(at, 6, path);
    return text;
}

// The verdict name alone, in the console's CP866 encoding, without the blank that separates it
// from the message.
std::string pe() { return cp866("PE Неверный формат вывода"); }

using Streams = LibraryTest;

// Reads each file line by line until the library ends the run, then checks both the lines gathered
// so far and the message that ended it.
TEST_F(Streams, ReadLineTable) {
    struct Row {
        const char* what;
        std::string content;
        std::vector<std::string> lines;
        // The text starts with a blank of its own. Together with the blank after the verdict name
        // it gives the two blanks seen in the console line.
        const char* end = " Неожиданный конец файла";  // how the next read_line ends the run
    };
    // 255 bytes is the longest line accepted; the last row adds one more byte to reach the
    // refusal.
    const std::string x255(255, 'x');
    // The rows follow one rule: a line end is a CR or an LF, together with one LF directly after
    // it. So "\n\nX" holds a single line end and gives "" and "X", while in "A\n\rB" the CR cannot
    // join the LF before it and an empty line appears. Literals are split after \x1a because a hex
    // escape would otherwise swallow the C and D that follow, and the row with a NUL passes its
    // length because the plain constructor would stop there.
    const Row rows[] = {
        {"CR LF keeps an empty line", "YES\r\n\r\nNO\r\n", {"YES", "", "NO"}},
        {"after LF an empty line is part of the line end", "YES\n\nNO\n", {"YES", "NO"}},
        {"a lone CR before a CR", "YES\r\rNO", {"YES", "", "NO"}},
        {"a lone CR before text", "YES\rNO", {"YES", "NO"}},
        {"LF CR is two line ends", "A\n\rB", {"A", "", "B"}},
        {"starting at a line end", "\n\nX", {"", "X"}},
        {"last line without a line end", "NO", {"NO"}},
        {"blanks belong to the line", "  lead \t\r\n", {"  lead \t"}},
        {"NUL and form feed are data", std::string("a\0b\f\n", 5), {std::string("a\0b\f", 4)}},
        {"byte 26 hides the rest", "AB\x1a" "CD\nEF\n", {"AB"}},
        {"byte 26 first", "\x1a" "AB\n", {}},
        {"empty file", "", {}},
        {"255 bytes", x255 + "\r\nok", {x255, "ok"}},
        {"255 bytes then byte 26", x255 + "\x1a" "yy", {x255}},
        {"256 bytes", "ok\n" + x255 + "x\n", {"ok"}, " Слишком длинная строка во входном файле"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CheckStream& stream = open(write_file("lines.txt", row.content), role_output);
        // Declared outside the lambda so that the lines read before the run ended are still there
        // to compare.
        std::vector<std::string> lines;
        const Outcome outcome = run_caught([&] {
            // Ten reads are more than the lines of any row, so a correct stream ends the run
            // inside this loop. A stream that kept returning lines would leave it and fail the
            // checks below.
            for (int i = 0; i < 10; ++i) lines.push_back(stream.read_line().str());
        });
        EXPECT_EQ(lines, row.lines);
        expect_ends(outcome, 3, std::string("PE Неверный формат вывода ") + row.end + " \r\n");
    }
}

TEST_F(Streams, ReadTokenTable) {
    struct Row {
        std::string content;
        // Bytes of skip are dropped before the token, and the first byte of stop after that ends
        // it. In "  ;x" with blanks skipped and ';' as the stop, the two blanks go, the ';' stops
        // at once and the token is empty.
        arbiton::CharSet skip, stop;
        std::string token;
        unsigned char lookahead;  // not consumed: the byte that stopped the token
    };
    // The two sets are independent: in "aaab" the letter a is skipped although it is not a blank,
    // which leaves "b" and then the end of the file. An empty token is a normal result and does
    // not end the run.
    const Row rows[] = {
        {"  12 ", arbiton::blank_chars, arbiton::blank_chars, "12", ' '},
        {"\r\n\t x\ty", arbiton::blank_chars, arbiton::blank_chars, "x", '\t'},
        {"abc;def", arbiton::empty_chars, {';'}, "abc", ';'},
        {";def", arbiton::empty_chars, {';'}, "", ';'},  // empty when the first byte stops it
        {"  ;x", arbiton::blank_chars, {';'}, "", ';'},
        {"ab\x1a" "cd", arbiton::blank_chars, arbiton::blank_chars, "ab", arbiton::eof_mark},
        {"aaab", {'a'}, arbiton::blank_chars, "b", arbiton::eof_mark},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.content));
        CheckStream& stream = open(write_file("token.txt", row.content), role_output);
        // The comparison sits inside run_caught so that a reading problem is reported through the
        // outcome with its console text.
        const Outcome outcome = run_caught([&] { EXPECT_EQ(stream.read_token(row.skip, row.stop).str(), row.token); });
        EXPECT_FALSE(outcome.ended) << arbiton::cp866_to_utf8(outcome.console);
        EXPECT_EQ(stream.current_char(), row.lookahead);
    }
}

TEST_F(Streams, SeekEofTable) {
    struct Row {
        std::string content;
        bool at_end;
        unsigned char lookahead;
    };
    // Space, tab, CR and LF are passed over; form feed (12), vertical tab (11) and NUL (0) are
    // not, so a file holding one of these is not at its end. In " \x1a x" the blank is skipped and
    // the 26 then ends the file, so the x after it does not count.
    const Row rows[] = {
        {"", true, arbiton::eof_mark},
        {" \t\r\n ", true, arbiton::eof_mark},
        {"   \f", false, 12},  // other control bytes are data
        {"\v", false, 11},
        {std::string(1, '\0'), false, 0},
        {"  x ", false, 'x'},
        {" \x1a x", true, arbiton::eof_mark},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.content));
        CheckStream& stream = open(write_file("seek.txt", row.content), role_output);
        const Outcome outcome = run_caught([&] { EXPECT_EQ(stream.seek_eof(), row.at_end); });
        EXPECT_FALSE(outcome.ended);
        EXPECT_EQ(stream.current_char(), row.lookahead);
        // seek_eof must leave the stream in the state it reported, so at_eof has to give the same
        // answer afterwards.
        EXPECT_EQ(stream.at_eof(), row.at_end);
    }
}

// Every byte before the first 26 is seen once, in order, also across the
// 64 KiB blocks; then the stream stays exhausted.
TEST_F(Streams, AdvanceSeesEveryByteUpToTheFirst26) {
    struct Row {
        const char* what;
        std::string content;
        std::size_t visible;
    };
    // The marker is put on both sides of a block edge because the end may then be found in the
    // block already held or in one just loaded. With 65536-byte blocks, a 26 at 65535 leaves 65535
    // visible bytes and hides the whole second block, while one at 65536 leaves exactly the first
    // block visible.
    const Row rows[] = {
        {"byte 26 inside", "AB\x1a" "CD", 2},
        {"empty", "", 0},
        {"byte 26 first", with_byte_at(pattern(1000), 0, 26), 0},
        {"one block exactly", pattern(block), block},
        {"three blocks and a part", pattern(3 * block + 1234), 3 * block + 1234},
        {"26 last in the first block", with_byte_at(pattern(2 * block), block - 1, 26), block - 1},
        {"26 first in the second block", with_byte_at(pattern(2 * block), block, 26), block},
        {"26 second in the second block", with_byte_at(pattern(2 * block), block + 1, 26), block + 1},
        {"26 first in the third block", with_byte_at(pattern(3 * block), 2 * block, 26), 2 * block},
        {"26 is the last byte of the file", with_byte_at(pattern(block + 1), block, 26), block},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CheckStream& stream = open(write_file("bytes.bin", row.content), role_output);
        std::string seen;
        const Outcome outcome = run_caught([&] {
            // The size limit stops a stream that never reports its end. It lets the count go one
            // past the file size, so the size check below then fails instead of the loop running
            // for ever.
            while (!stream.at_eof() && seen.size() <= row.content.size()) {
                seen.push_back(static_cast<char>(stream.current_char()));
                stream.advance();
            }
            for (int i = 0; i < 3; ++i) stream.advance();  // harmless once exhausted
        });
        EXPECT_FALSE(outcome.ended);
        // The sizes are compared first and stop the test on a mismatch, because a plain length
        // error is easier to read than a difference in content.
        ASSERT_EQ(seen.size(), row.visible);
        // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would print both strings,
        // up to about 200,000 bytes each, on failure.
        EXPECT_TRUE(seen == row.content.substr(0, row.visible)) << "the bytes seen differ from the file";
        EXPECT_TRUE(stream.at_eof());
        EXPECT_EQ(stream.current_char(), arbiton::eof_mark);
    }
}

#ifndef _WIN32  // the pipe is opened by its /dev/fd name (Windows pipes: the protocol tests' standard input)
// A pipe hands over its bytes in pieces of whatever size the writer has
// sent so far; the stream sees the same bytes, up to the first 26, as from a
// file. (That a piece is taken without waiting for more shows end to end.)
TEST_F(Streams, APipeReadsLikeAFile) {
    std::signal(SIGPIPE, SIG_IGN);  // the stream may stop at a 26 with bytes unread
    const std::string contents[] = {
        pattern(3 * block + 1234),
        with_byte_at(pattern(2 * block), block + 1, 26),
        "AB\x1a" "CD",
        "",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.size());
        // Without a 26 in the content, find gives npos and substr then takes the whole string.
        const std::string visible = content.substr(0, content.find('\x1a'));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The writing needs its own thread: a pipe holds a limited amount, and the larger contents
        // would block a writer that nobody reads from. The content is captured by reference, so
        // the thread has to be joined before this row ends.
        std::thread writer([&content, fd = fds[1]] {
            // A fixed seed gives the same piece sizes in each run, so a failure can be repeated.
            std::mt19937 random(7);
            for (std::size_t done = 0; done < content.size();) {
                // Pieces are 1 to 5000 bytes, cut to what is left, so they do not line up with the
                // block size.
                const std::size_t piece = std::min<std::size_t>(1 + random() % 5000, content.size() - done);
                const ssize_t n = ::write(fd, content.data() + done, piece);
                // With SIGPIPE ignored, writing to a pipe whose reading ends are closed gives -1,
                // and the thread leaves here instead of the process being killed.
                if (n <= 0) break;
                // write may take fewer bytes than offered, so progress is counted by what it
                // reports, not by the piece size.
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
        });
        CheckStream& stream = open("/dev/fd/" + std::to_string(fds[0]), role_output);
        std::string seen;
        const Outcome outcome = run_caught([&] {
            while (!stream.at_eof() && seen.size() <= content.size()) {
                seen.push_back(static_cast<char>(stream.current_char()));
                stream.advance();
            }
        });
        // Both reading ends have to be closed before the join. When the stream stops at a 26, the
        // writer may still be blocked on a full pipe, and it is woken only once no reader is left;
        // joining first could wait for ever.
        stream.close();
        ::close(fds[0]);
        writer.join();
        EXPECT_FALSE(outcome.ended);
        ASSERT_EQ(seen.size(), visible.size());
        EXPECT_TRUE(seen == visible) << "the bytes seen differ from those sent";
    }
}

// A writer that sends the first bytes, keeps the pipe open until it is let
// go (20 s at most), then sends the rest and closes. held() tells whether
// it was still holding the pipe.
class HeldPipe {
public:
    // The first bytes are written here, before anything reads the pipe, so they must fit in it or
    // the constructor would block. EXPECT is used because the fatal ASSERT forms return from the
    // function and cannot be used in a constructor.
    explicit HeldPipe(const std::string& first, std::string rest) {
        EXPECT_EQ(::pipe(fds_), 0);
        EXPECT_EQ(::write(fds_[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
        // Started after the pipe exists and the first bytes are in it, so the order of the bytes
        // is fixed. The thread keeps a pointer to this object, which therefore has to stay where
        // it is until the join.
        writer_ = std::thread([this, rest = std::move(rest)] {
            {
                std::unique_lock lock(mutex_);
                // The predicate form also covers a release that comes before the thread starts to
                // wait, and it ignores spurious wake-ups. timed_out_ is set with the mutex still
                // held, so held() never reads it half-way through a change.
                if (!let_go_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) timed_out_ = true;
            }
            // An empty rest leaves just the closing of the pipe, which the reader sees as the end
            // of the file. The mutex is already free here, so a write that blocks does not hold up
            // held() or release().
            if (!rest.empty()) (void)::write(fds_[1], rest.data(), rest.size());
            ::close(fds_[1]);
        });
    }
    // Releasing first keeps the join from waiting out the 20 seconds when a test leaves early. The
    // reading end is closed last, so the writer still has a reader while it sends the rest.
    ~HeldPipe() {
        release();
        writer_.join();
        ::close(fds_[0]);
    }
    // A copy would close the same descriptors twice, and the running thread points at this very
    // object.
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;
    std::string path() const { return "/dev/fd/" + std::to_string(fds_[0]); }
    // Stays true after a normal release; it turns false once the 20 seconds have run out without
    // one.
    bool held() {
        const std::lock_guard lock(mutex_);
        return !timed_out_;
    }
    // released_ is never reset, so a second call, such as the one from the destructor after a test
    // has released the pipe, changes nothing.
    void release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        let_go_.notify_one();
    }

private:
    int fds_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable let_go_;
    bool released_ = false;
    bool timed_out_ = false;
    std::thread writer_;
};

// A line, or a byte, that the writer has sent is read without waiting for
// the writer's next bytes, so that a verdict it decides comes at once; what
// comes later reads exactly as from a file (an LF right after a line end
// still belongs to it, also when it arrives later).
TEST_F(Streams, APipeIsReadNoFurtherThanAskedFor) {
    struct Row {
        const char* what;
        std::string first;  // sent, then the pipe is held open
        std::string rest;   // sent once the first reads are done
        int advances;       // advance calls first (then read_line for first_lines)
        std::vector<std::string> first_lines;
        std::vector<std::string> later_lines;  // read_line up to the end of the stream
    };
    // In the row "CR, then its LF", read_line must return "NO" on the CR alone, remember that an
    // LF may follow, and drop it when it arrives, so the next line is "X". After "NO\r\n" the line
    // end is already complete, so a later LF gives an empty line. In the last two rows, the second
    // advance passes the b although no byte after it has arrived.
    const Row rows[] = {
        {"LF, then an LF of the same line end", "NO\n", "\nX\n", 0, {"NO"}, {"X"}},
        {"LF, then an empty line of CR LF", "NO\n", "\r\nX", 0, {"NO"}, {"", "X"}},
        {"CR, then its LF", "NO\r", "\nX", 0, {"NO"}, {"X"}},
        {"CR, then text", "NO\r", "X", 0, {"NO"}, {"X"}},
        {"CR LF, then an LF", "NO\r\n", "\nX", 0, {"NO"}, {"", "X"}},
        {"two lines", "YES\n1 2\n", "3", 0, {"YES", "1 2"}, {"3"}},
        {"the last byte sent advanced over", "ab", "c\n", 2, {}, {"c"}},
        {"the last byte sent advanced over, then the end", "ab", "", 2, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HeldPipe pipe(row.first, row.rest);
        CheckStream& stream = open(pipe.path(), role_output);
        std::vector<std::string> first_lines;
        Outcome outcome = run_caught([&] {
            for (int i = 0; i < row.advances; ++i) stream.advance();
            // Asks for exactly the expected number of lines. One read more would need bytes that
            // are not sent until the release.
            for (std::size_t i = 0; i < row.first_lines.size(); ++i) first_lines.push_back(stream.read_line().str());
        });
        // Has to be checked before the release. A read that wanted more bytes than were sent would
        // come back only after the writer gave up at 20 seconds, and held() would then be false.
        EXPECT_TRUE(pipe.held()) << "the reads waited for the writer to close the pipe";
        EXPECT_FALSE(outcome.ended);
        EXPECT_EQ(first_lines, row.first_lines);
        pipe.release();
        std::vector<std::string> later_lines;
        outcome = run_caught([&] {
            while (!stream.at_eof()) later_lines.push_back(stream.read_line().str());
        });
        EXPECT_FALSE(outcome.ended);
        EXPECT_EQ(later_lines, row.later_lines);
        // Closes the stream's own handle on the pipe while the HeldPipe still exists; its
        // destructor then releases the remaining ends.
        stream.close();
    }
}
#endif

TEST_F(Streams, TokensAndLinesAcrossABlockBoundary) {
    const std::string token255(255, 'q');
    {
        SCOPED_TRACE("a real token split by the boundary");
        // The first block ends after "123" and the next begins with "4.5678", so the token has to
        // be joined from two loads of the buffer.
        CheckStream& s = open(write_file("a.txt", std::string(block - 3, ' ') + "1234.5678 9"), role_output);
        EXPECT_EQ(arbiton::read_real(s), 1234.5678L);
        EXPECT_EQ(arbiton::read_int32(s), 9);
    }
    {
        SCOPED_TRACE("an integer token split by the boundary");
        // The split falls after "-2". The value is the smallest 32-bit integer, so a digit lost at
        // the edge could not go unnoticed.
        CheckStream& s = open(write_file("b.txt", std::string(block - 2, '\n') + "-2147483648"), role_output);
        // Written as a subtraction because 2147483648 does not fit an int, and the minus sign
        // would be applied only after the literal had been given a wider type.
        EXPECT_EQ(arbiton::read_int32(s), -2147483647 - 1);
        EXPECT_TRUE(s.at_eof());
    }
    {
        SCOPED_TRACE("byte 26 right after a token, first in the next block");
        // The six digits fill the block to its last byte, so the end of the token is found only
        // when the next block is loaded and starts with the 26.
        CheckStream& s = open(write_file("c.txt", std::string(block - 6, ' ') + "123456\x1a" "789"), role_output);
        EXPECT_EQ(arbiton::read_int32(s), 123456);
        EXPECT_TRUE(s.at_eof());
    }
    {
        SCOPED_TRACE("CR last in a block, LF first in the next: one line end");
        // 35 bytes are left after the blanks: 34 letters and the CR, which puts the LF at the
        // start of the second block. If the pairing were lost there, an empty line would come
        // before "NEXT".
        CheckStream& s =
            open(write_file("d.txt", std::string(block - 35, ' ') + std::string(34, 'x') + "\r\nNEXT"), role_output);
        // Moves past the leading blanks first; read_line would count them as part of the line and
        // find it too long.
        EXPECT_FALSE(s.seek_eof());
        EXPECT_EQ(s.read_line().str(), std::string(34, 'x'));
        EXPECT_EQ(s.read_line().str(), "NEXT");
    }
    {
        SCOPED_TRACE("a 255-byte token across the boundary is whole");
        // 100 bytes of the token lie in the first block and 155 in the second, so the length has
        // to be counted across both.
        CheckStream& s = open(write_file("e.txt", std::string(block - 100, ' ') + token255 + " end"), role_output);
        EXPECT_EQ(s.read_token(arbiton::blank_chars, arbiton::blank_chars).str(), token255);
        EXPECT_EQ(s.read_token(arbiton::blank_chars, arbiton::blank_chars).str(), "end");
    }
    {
        SCOPED_TRACE("a 256-byte token across the boundary is too long");
        CheckStream& s = open(write_file("f.txt", std::string(block - 100, ' ') + token255 + "q"), role_output);
        // The letters are not a number either, but the length is found out first and gives the
        // message.
        const Outcome outcome = run_caught([&] { arbiton::read_real(s); });
        expect_ends(outcome, 3, "PE Неверный формат вывода  Слишком длинная строка во входном файле \r\n");
    }
}

// buffered_run, skip_bytes, advance and seek_eof mixed at random against a
// model of the file: a position in its bytes up to the first 26.
TEST_F(Streams, BulkAccessMovesLikeAdvance) {
    std::mt19937 random(12345);
    // Draws from the shared generator by reference, so the contents and the later choice of
    // operations follow from one seed, and adding a content changes the steps of all that follow.
    auto blanks_and_text = [&](std::size_t n) {
        std::string bytes(n, ' ');
        // Each round adds 0 to 2999 blanks and then 0 to 19 letters. Both inner loops advance the
        // same i and check it against n, so the result never grows past the size asked for.
        for (std::size_t i = 0; i < n;) {  // long blank runs, some across the block boundaries
            const std::size_t run = random() % 3000;
            for (std::size_t j = 0; j < run && i < n; ++j, ++i) bytes[i] = " \t\r\n"[random() % 4];
            for (std::size_t j = random() % 20; j > 0 && i < n; --j, ++i) bytes[i] = static_cast<char>('a' + random() % 26);
        }
        return bytes;
    };
    // The third content fills the first block up to its last byte with blanks and an x, then adds
    // a whole block of line feeds, so seek_eof has to cross an entirely blank block. The short
    // ones start at or close to the end.
    const std::string contents[] = {
        blanks_and_text(3 * block + 77),
        with_byte_at(blanks_and_text(2 * block), block + 3, 26),
        std::string(block - 1, ' ') + "x" + std::string(block, '\n') + "y",
        pattern(block + 1),
        "",
        "\x1a",
        "ab",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.size());
        const std::string visible = content.substr(0, content.find('\x1a'));
        CheckStream& stream = open(write_file("bulk.bin", content), role_output);
        std::size_t pos = 0;
        int steps_at_end = 0;  // a few operations on the exhausted stream too
        // The step limit keeps a stream that stops moving from looping for ever; the check after
        // the loop then shows that the end was not reached.
        for (int step = 0; step < 100000 && steps_at_end < 4; ++step) {
            if (pos == visible.size()) ++steps_at_end;
            const std::basic_string_view<unsigned char> run = stream.buffered_run();
            ASSERT_EQ(stream.current_char(), pos < visible.size() ? static_cast<unsigned char>(visible[pos]) : arbiton::eof_mark);
            // An empty run means the end and nothing else: while bytes remain, the stream must
            // offer at least one, even when the previous step used up the buffer.
            ASSERT_EQ(run.empty(), pos == visible.size());
            // The run may be shorter than what is left, since it covers just the buffered part,
            // but it must not reach a 26 or anything behind it.
            ASSERT_LE(run.size(), visible.size() - pos);
            ASSERT_TRUE(std::equal(run.begin(), run.end(), visible.begin() + static_cast<std::ptrdiff_t>(pos),
                                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
            switch (random() % 3) {
                case 0: {
                    // Covers 0, which must change nothing, up to the full run, which leaves the
                    // buffer used up. Larger counts are not tried: a skip stays within the run
                    // just obtained.
                    const std::size_t k = random() % (run.size() + 1);
                    stream.skip_bytes(k);
                    pos += k;
                    break;
                }
                case 1:
                    stream.advance();
                    // At the end advance has nothing to pass, so the model stays put as well.
                    pos += pos < visible.size() ? 1 : 0;
                    break;
                // The model walks over the blanks first, and seek_eof must agree on whether
                // anything is left. Where the stream really stopped is checked by current_char at
                // the start of the next step.
                case 2: {
                    while (pos < visible.size() && arbiton::blank_chars.contains(static_cast<unsigned char>(visible[pos]))) ++pos;
                    ASSERT_EQ(stream.seek_eof(), pos == visible.size());
                    break;
                }
            }
        }
        EXPECT_EQ(pos, visible.size());
        EXPECT_TRUE(stream.at_eof());
    }
}

// The same problem on each of the three roles: the contestant's output keeps
// the verdict and the message, the jury's files fail the check and name the file.
TEST_F(Streams, ProblemsByRole) {
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture
        // comes in as the argument.
        std::string (*make)(Streams&);  // creates the file (or not); gives its path
        bool as_number;                 // read with read_int32 instead of read_line
        int output_code;
        const char* output_console;  // UTF-8, {path} for the file's path
        const char* jury_console;    // exit code 4 for the jury's files
    };
    // A missing output is the contestant's mistake and gives code 3, but a directory in its place
    // is a reading failure and gives code 4 for that role too. The jury's files give code 4 in
    // each row, with the path in brackets at the end.
    const Row rows[] = {
        {"missing file", [](Streams& t) { return t.path_of("missing.txt"); }, false, 3,
         "PE Неверный формат вывода  Отсутствует файл {path} \r\n",
         "Облом  Неожиданный конец файла ({path}) \r\n"},  // silent at the opening, then an empty stream
        {"directory as a file",
         [](Streams& t) {
             std::filesystem::create_directory(t.path_of("folder"));
             return t.path_of("folder");
         },
         false, 4, "Облом Ошибка чтения {path} \r\n", "Облом Ошибка чтения {path} ({path}) \r\n"},
        {"empty file", [](Streams& t) { return t.write_file("empty.txt", ""); }, false, 3,
         "PE Неверный формат вывода  Неожиданный конец файла \r\n", "Облом  Неожиданный конец файла ({path}) \r\n"},
        {"only blanks", [](Streams& t) { return t.write_file("blank.txt", " \r\n\t"); }, true, 3,
         "PE Неверный формат вывода  Неожиданный конец файла \r\n", "Облом  Неожиданный конец файла ({path}) \r\n"},
        {"256-byte line", [](Streams& t) { return t.write_file("long.txt", std::string(256, 'z')); }, false, 3,
         "PE Неверный формат вывода  Слишком длинная строка во входном файле \r\n",
         "Облом  Слишком длинная строка во входном файле ({path}) \r\n"},
    };
    for (const Row& row : rows) {
        // Made once per row and then opened for each role in turn; creating the folder again for
        // each role is not needed.
        const std::string path = row.make(*this);
        for (StreamRole role : {role_input, role_output, role_answer}) {
            SCOPED_TRACE(std::string(row.what) + ", role " + std::to_string(int(role)));
            Outcome outcome;
            CheckStream& stream = open(path, role, &outcome);
            // Opening can already end the run, as for a missing output. The read is then left out,
            // so that its outcome does not replace the one being tested.
            if (!outcome.ended)
                outcome = run_caught([&] { row.as_number ? (void)arbiton::read_int32(stream) : (void)stream.read_line(); });
            if (role == role_output) expect_ends(outcome, row.output_code, fill_path(row.output_console, path));
            else expect_ends(outcome, 4, fill_path(row.jury_console, path));
        }
    }
}

TEST_F(Streams, MissingJuryFileReadsAsEmpty) {
    for (StreamRole role : {role_input, role_answer}) {
        SCOPED_TRACE(int(role));
        CheckStream& stream = open(path_of("absent.txt"), role);
        // The stream works as an empty file without one being open, so code that reads it needs no
        // special case for a missing file.
        EXPECT_FALSE(stream.is_open());
        EXPECT_TRUE(stream.at_eof());
        EXPECT_TRUE(stream.seek_eof());
        stream.advance();
        EXPECT_EQ(stream.current_char(), arbiton::eof_mark);
    }
}

TEST_F(Streams, StreamErrorByRole) {
    struct Row {
        StreamRole role;
        arbiton::Verdict verdict;
        int code;
        const char* console;
    };
    // For the output the verdict passed in decides the code, and extra_output replaces the given
    // comment with its own fixed text. For the input and the answer the verdict is disregarded:
    // even ok turns into a failure with code 4, which keeps the comment and adds the path.
    const Row rows[] = {
        {role_output, arbiton::wrong_answer, 2, "WA Неверный ответ  сбой \r\n"},
        {role_output, arbiton::partially_correct, 1, "PC Частично-верный ответ  сбой \r\n"},
        {role_output, arbiton::presentation_error, 3, "PE Неверный формат вывода  сбой \r\n"},
        {role_output, arbiton::judge_failure, 4, "Облом  сбой \r\n"},
        {role_output, arbiton::extra_output, 3, "PE Неверный формат вывода Лишняя информация в выходном файле \r\n"},
        {role_input, arbiton::wrong_answer, 4, "Облом  сбой ({path}) \r\n"},
        {role_input, arbiton::presentation_error, 4, "Облом  сбой ({path}) \r\n"},
        {role_answer, arbiton::ok, 4, "Облом  сбой ({path}) \r\n"},
        {role_answer, arbiton::extra_output, 4, "Облом  сбой ({path}) \r\n"},
    };
    const std::string path = write_file("f.txt", "data");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.role)) + " " + std::to_string(int(row.verdict)));
        CheckStream& stream = open(path, row.role);
        const Outcome outcome = run_caught([&] { arbiton::stream_error(stream, row.verdict, " сбой"_cp866); });
        expect_ends(outcome, row.code, fill_path(row.console, path));
    }
}

TEST_F(Streams, ProblemsCaughtAsValues) {
    // Inside catch_stream_failure a problem comes back with the stream's
    // blame rule applied, nothing written and the run going on.
    const std::string path = write_file("f.txt", "12 x");
    for (const StreamRole role : {role_output, role_input}) {
        SCOPED_TRACE(int(role));
        CheckStream& stream = open(path, role);
        std::int32_t first = 0;
        std::optional<arbiton::StreamFailure> failure;
        const Outcome outcome = run_caught([&] {
            // The first read takes 12 and the second stops at "x". The failure must leave the
            // lambda at that point, so the line after it is reached only if the read wrongly
            // returned.
            failure = arbiton::catch_stream_failure([&] {
                first = arbiton::read_int32(stream);
                arbiton::read_int32(stream);
                ADD_FAILURE() << "the reading went on after the problem";
            });
        });
        EXPECT_FALSE(outcome.ended);
        // A caught problem must leave no trace on the console, since the caller may still decide
        // on another verdict.
        EXPECT_EQ(arbiton::testing::take_console_bytes(), "");
        EXPECT_EQ(first, 12);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->role, role);
        const std::string message = cp866(" Вместо \"x\" ожидалось дл. целое");
        if (role == role_output) {
            EXPECT_EQ(failure->verdict, arbiton::presentation_error);
            EXPECT_EQ(failure->comment.str(), message);
        } else {
            EXPECT_EQ(failure->verdict, arbiton::judge_failure);
            // The blame rule is applied before the failure is handed over: the same text now
            // carries the path, and the verdict is no longer the one for a bad output format.
            EXPECT_EQ(failure->comment.str(), message + " (" + path + ")");
        }
        // A reading that completes gives no failure; outside, a problem ends the run again.
        EXPECT_FALSE(arbiton::catch_stream_failure([] {}));
        // The failed read had already taken "x", so this one meets the end of the file and not the
        // same token again.
        expect_ends(run_caught([&] { arbiton::read_int32(stream); }), role == role_output ? 3 : 4,
                    role == role_output ? "PE Неверный формат вывода  Неожиданный конец файла \r\n"
                                        : "Облом  Неожиданный конец файла (" + path + ") \r\n");
    }
}

TEST_F(Streams, LongFileNamesAreCutInMessages) {
    // An output named by more than 255 bytes: the message and then the console line are cut.
    const std::string missing = path_of(std::string(300, 'n'));
    Outcome outcome;
    open(missing, role_output, &outcome);
    // The message text takes 18 bytes in CP866, one per character, so 237 bytes of the path remain
    // within the 255.
    const std::string missing_comment = (cp866(" Отсутствует файл ") + missing).substr(0, 255);
    expect_ends_bytes(outcome, 3, console_line(pe(), missing_comment));

    // An existing input under a path longer than 255 bytes is opened by the whole path;
    // its messages carry the first 255 bytes of it.
    std::filesystem::path deep = dir_ / std::string(200, 'd');
    std::filesystem::create_directory(deep);
    const std::string long_path = (deep / std::string(100, 'f')).string();
    write_file(long_path, "line\n");
    CheckStream& input = open(long_path, role_input);
    outcome = run_caught([&] {
        // Getting the line shows that the file was opened by its full path, since a path cut to
        // 255 bytes would name something else.
        EXPECT_EQ(input.read_line().str(), "line");
        input.read_line();
    });
    // Two cuts follow each other: the path to 255 bytes, then the whole comment to 255. The text
    // before the path takes 26 bytes, so 229 bytes of the path are left and the closing bracket is
    // lost.
    const std::string comment =
        (cp866(" Неожиданный конец файла (") + long_path.substr(0, 255) + ")").substr(0, 255);
    expect_ends_bytes(outcome, 4, console_line(cp866("Облом"), comment));
}

TEST_F(Streams, StartCheckOpensTheThreeFiles) {
    const std::string in = write_file("input.txt", "3\n");
    const std::string out = write_file("output.txt", "out\n");
    const std::string ans = write_file("answer.txt", "ans\n");
    const std::string absent = path_of("absent.txt");
    std::filesystem::create_directory(path_of("folder"));
    const std::string folder = path_of("folder");
    const std::string usage =
        "Облом Программа должна запускаться с параметрами: <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File>] \r\n";
    EXPECT_EQ(arbiton::usage_text.size(), 100u);

    struct Row {
        std::vector<std::string> args;  // after the program name
        int code;                       // -1: start_check returns
        std::string console;            // UTF-8
    };
    // With all three files absent the message names the output, because a missing input is passed
    // over silently. With the output present, both missing jury files are accepted and start_check
    // returns.
    const Row rows[] = {
        {{}, 4, usage},
        {{in, out}, 4, usage},
        {{in, out, ans, "result.txt", "extra"}, 4, usage},
        {{in, absent, ans}, 3, "PE Неверный формат вывода  Отсутствует файл " + absent + " \r\n"},
        {{absent, absent, absent}, 3, "PE Неверный формат вывода  Отсутствует файл " + absent + " \r\n"},
        {{in, folder, ans}, 4, "Облом Ошибка чтения " + folder + " \r\n"},
        {{folder, out, ans}, 4, "Облом Ошибка чтения " + folder + " (" + folder + ") \r\n"},
        {{absent, out, absent}, -1, ""},
        {{in, out, ans}, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        std::vector<const char*> argv{"checker"};
        // These pointers refer to the strings in row.args, which outlive the call.
        for (const std::string& arg : row.args) argv.push_back(arg.c_str());
        argv.push_back(nullptr);
        // argc leaves out the closing null pointer, as for main: three files give an argv of five
        // entries and an argc of 4.
        const Outcome outcome = run_caught([&] { arbiton::start_check(static_cast<int>(argv.size()) - 1, argv.data()); });
        if (row.code >= 0) {
            expect_ends(outcome, row.code, row.console);
            // The checks below look at the three global streams, which are of interest only after
            // a start that succeeded.
            continue;
        }
        ASSERT_FALSE(outcome.ended) << arbiton::cp866_to_utf8(outcome.console);
        EXPECT_EQ(arbiton::test_input.role, role_input);
        EXPECT_EQ(arbiton::contestant_output.role, role_output);
        EXPECT_EQ(arbiton::jury_answer.role, role_answer);
        EXPECT_EQ(arbiton::contestant_output.file_name.str(), out);
        EXPECT_EQ(arbiton::contestant_output.current_char(), 'o');
        EXPECT_EQ(arbiton::jury_answer.is_open(), row.args[2] == ans);
        // With "ans\n" the first read succeeds and the second meets the end; with the absent file
        // the first one already does. Both ways end with the same message, naming the path given
        // on the command line.
        const Outcome read = run_caught([] { arbiton::jury_answer.read_line(); arbiton::jury_answer.read_line(); });
        expect_ends(read, 4, "Облом  Неожиданный конец файла (" + row.args[2] + ") \r\n");
    }
}

// Garbage, NUL bytes, devices and a 1 GB line end every operation with a
// verdict of the library, never a crash or a read out of range.
TEST_F(Streams, BadInputEndsWithAVerdict) {
    std::vector<std::string> paths;
    std::mt19937 random(20240601);
    for (int i = 0; i < 12; ++i) {
        std::string bytes(random() % 5000, '\0');
        // About a quarter of the bytes come from the six that matter to the reader: NUL, tab, LF,
        // CR, blank and 26. Purely random bytes would seldom produce line ends, blank runs or an
        // early end of file.
        for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? "\0\t\n\r \x1a"[random() % 6] : random() % 256);
        paths.push_back(write_file("garbage" + std::to_string(i) + ".bin", bytes));
    }
    paths.push_back(write_file("nul.bin", std::string(3000, '\0')));
#ifndef _WIN32
    paths.push_back("/dev/zero");  // Windows has no device of endless zero bytes
#endif
    paths.push_back(e2e::null_device);
    {
        // 1 GB of NUL bytes in one line, without the disk space (a sparse file).
        const std::string huge = write_file("huge.bin", "");
        std::error_code error;
        // The error_code form reports a file system that refuses the size as a failed check
        // instead of an exception.
        std::filesystem::resize_file(huge, 1ull << 30, error);
        ASSERT_FALSE(error) << error.message();
        paths.push_back(huge);
    }
    const std::string names[] = {pe(), cp866("Облом")};
    CheckStream& stream = new_stream();  // reopened for every run: one file open at a time
    for (const std::string& path : paths) {
        for (StreamRole role : {role_input, role_output, role_answer}) {
            SCOPED_TRACE(path + ", role " + std::to_string(int(role)));
            // Each operation gets to be the first one on the fresh stream, since the first problem
            // ends the run and would otherwise hide the operations after it.
            for (unsigned start = 0; start < 8; ++start) {
                // Opening has to succeed for each of these paths, devices included; the verdict is
                // expected from the reading.
                ASSERT_FALSE(run_caught([&] { arbiton::open_stream(stream, path, role); }).ended);
                // The operations in turn, from a different first one each time, up to the end of the run.
                const Outcome outcome = run_caught([&] {
                    // The limit is there for streams without an end, such as /dev/zero, where
                    // operations that do not move or do not fail could otherwise go round for
                    // ever.
                    for (unsigned step = start; step < start + 2000; ++step) {
                        switch (step % 8) {
                            case 0: arbiton::read_int16(stream); break;
                            case 1: arbiton::read_real(stream); break;
                            case 2: stream.read_line(); break;
                            case 3: stream.seek_eof(); break;
                            case 4: arbiton::read_int32(stream); break;
                            case 5: stream.advance(); break;
                            // On a NUL this token is empty and the stream stays where it is, so
                            // progress depends on the other operations.
                            case 6: stream.read_token(arbiton::empty_chars, {'\0'}); break;
                            case 7: stream.skip_chars({' ', '7', '~'}); break;
                        }
                    }
                });
                ASSERT_TRUE(outcome.ended) << "2000 reads without an end";
                EXPECT_EQ(outcome.exit_code, role == role_output ? 3 : 4);
                const std::string& name = role == role_output ? names[0] : names[1];
                EXPECT_EQ(outcome.console.substr(0, name.size()), name);
                // Behind the verdict name at most 255 bytes may follow, then CR LF, however long
                // the bad token or the path was.
                EXPECT_LE(outcome.console.size(), name.size() + 255 + 2);
                EXPECT_EQ(outcome.console.substr(outcome.console.size() - 2), "\r\n");
            }
        }
    }
}

}  // namespace
}  // namespace arbiton_tests
