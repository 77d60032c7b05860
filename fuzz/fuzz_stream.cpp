// The stream operations on arbitrary files, step by step against a plain
// model of a stream (the file's bytes up to its first byte 26 and a position
// in them): after every operation the lookahead, the returned token or number
// and, when the run ends, the exit code and the console line must be the
// model's.
//
// Input layout: byte 0 gives the number of operations (low 6 bits), the next
// bytes are the operations, one byte each; the byte after them chooses an
// optional filler put in front of the file (long enough to reach the 64 KiB
// read blocks), and the rest is the file. The three streams of the run all
// read this file; an operation names its stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "mem_file.h"

using namespace arbiton;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_stream: %s\n", what);
    std::abort();
}

void expect(bool condition, const char* what) {
    if (!condition) fail(what);
}

// How a run ends: its exit code and console bytes.
struct Ending {
    int exit_code;
    std::string console;
};

// The console line conclude writes for verdict and comment when there is no result file.
std::string console_line(Verdict verdict, const Text255& comment) {
    Text255 name;
    switch (verdict) {
        case ok: name = "ok"_cp866; break;
        case partially_correct: name = "PC Частично-верный ответ"_cp866; break;
        case wrong_answer: name = "WA Неверный ответ"_cp866; break;
        case judge_failure: name = "Облом"_cp866; break;
        default: name = "PE Неверный формат вывода"_cp866; break;
    }
    return name.str() + (" "_cp866 + comment + " "_cp866).str() + "\r\n";
}

Ending ending(Verdict verdict, const Text255& comment) {
    return {verdict == extra_output ? 3 : static_cast<int>(verdict), console_line(verdict, comment)};
}

// A reading problem on a stream of this role.
Ending stream_problem(StreamRole role, const std::string& file_name, const Text255& message) {
    if (role == role_output) return ending(presentation_error, message);
    return ending(judge_failure, message + " ("_cp866 + Text255(file_name) + ")"_cp866);
}

// A stream as the plain model: the visible bytes and a position in them.
struct ModelStream {
    std::string_view bytes;  // the file up to its first byte 26
    std::size_t pos = 0;
    StreamRole role = role_input;

    unsigned char lookahead() const { return pos < bytes.size() ? static_cast<unsigned char>(bytes[pos]) : eof_mark; }
    bool at_end() const { return pos == bytes.size(); }
    void advance() {
        if (pos < bytes.size()) ++pos;
    }
    void skip(const CharSet& set) {
        while (!at_end() && set.contains(lookahead())) ++pos;
    }
};

// What an operation of the model gives: a token, or the end of the run.
struct ModelToken {
    bool ended = false;
    Ending end;
    std::string token;
};

std::string file_name;  // the one path of all three streams

ModelToken model_token(ModelStream& m, const CharSet& skip_set, const CharSet& stop_set) {
    m.skip(skip_set);
    if (m.at_end()) return {true, stream_problem(m.role, file_name, " Неожиданный конец файла"_cp866), {}};
    const std::size_t start = m.pos;
    while (!m.at_end() && !stop_set.contains(m.lookahead())) {
        if (m.pos - start == Text255::capacity)
            return {true, stream_problem(m.role, file_name, " Слишком длинная строка во входном файле"_cp866), {}};
        ++m.pos;
    }
    return {false, {}, std::string(m.bytes.substr(start, m.pos - start))};
}

ModelToken model_line(ModelStream& m) {
    ModelToken t = model_token(m, empty_chars, line_end_chars);
    if (t.ended) return t;
    m.advance();
    if (m.lookahead() == 10) m.advance();
    return t;
}

// The number readers' outcome for a token; the conversion itself is the
// library's (checked on its own by fuzz_numbers).
enum class NumberKind { int16, int32, real };

ModelToken model_number(ModelStream& m, NumberKind kind) {
    ModelToken t = model_token(m, blank_chars, blank_chars);
    if (t.ended) return t;
    const Text255 token(t.token);
    if (kind == NumberKind::real) {
        if (!text_to_real(token).success)
            return {true, stream_problem(m.role, file_name, " Вместо \""_cp866 + token + "\" ожидалось вещественное"_cp866), {}};
        return t;
    }
    const Int32Conversion number = text_to_int32(token);
    if (!number.success)
        return {true, stream_problem(m.role, file_name, " Вместо \""_cp866 + token + "\" ожидалось дл. целое"_cp866), {}};
    if (kind == NumberKind::int16 && (number.value < -32768 || number.value > 32767))
        return {true, stream_problem(m.role, file_name, " Слишком большое число (ожидалось целое)"_cp866), {}};
    return t;
}

// The filler: a pattern repeated to about one or two read blocks, so that the
// file's own bytes straddle a block boundary. Made once per choice.
const std::string& filler(std::uint8_t choice) {
    static std::map<std::uint8_t, std::string> made;
    static const std::string none;
    if ((choice & 0x80) == 0) return none;
    auto [it, inserted] = made.try_emplace(choice);
    std::string& text = it->second;
    if (!inserted) return text;
    static const char* const patterns[] = {" ", "\r\n", "7 ", "a"};
    const std::string pattern = patterns[(choice >> 3) & 3];
    const std::size_t blocks = 1 + ((choice >> 5) & 1);
    const std::size_t length = blocks * CheckStream::buffer_size + (choice & 7) - 4;
    while (text.size() < length) text += pattern;
    text.resize(length);
    return text;
}

constexpr CharSet digit_set{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

const CharSet& chosen_set(unsigned arg) {
    static const CharSet* const sets[] = {&blank_chars, &line_end_chars, &empty_chars, &digit_set};
    return *sets[arg & 3];
}

struct Stepper {
    CheckStream* streams[3] = {&test_input, &contestant_output, &jury_answer};
    ModelStream models[3];

    void check_state(int s) const {
        CheckStream& real = *streams[s];
        const ModelStream& m = models[s];
        expect(real.current_char() == m.lookahead(), "lookahead differs from the model");
        expect(real.at_eof() == m.at_end(), "at_eof differs from the model");
        const auto run = real.buffered_run();
        expect(run.empty() == m.at_end(), "buffered_run is empty before the end or not at it");
        expect(run.size() <= m.bytes.size() - m.pos, "buffered_run reaches past the file");
        expect(std::string_view(reinterpret_cast<const char*>(run.data()), run.size()) == m.bytes.substr(m.pos, run.size()),
               "buffered_run differs from the file");
    }

    void expect_token(const Text255& got, const ModelToken& t) const {
        expect(!t.ended, "the run went on where it should have ended");
        expect(got.size() <= Text255::capacity, "token longer than 255 bytes");
        expect(got.view() == t.token, "token differs from the model");
    }

    // One operation on the model, then on the real stream. Where the model's
    // run ends, expected_end gets its ending first, so that the RunEnded the
    // real operation throws is compared with it.
    void step(std::uint8_t op, Ending& expected_end) {
        const int s = ((op >> 4) & 3) == 3 ? 1 : (op >> 4) & 3;
        const unsigned arg = op >> 6;
        CheckStream& real = *streams[s];
        ModelStream& m = models[s];
        auto ends_with = [&](const ModelToken& t) {
            if (t.ended) expected_end = t.end;
            return t;
        };
        switch (op & 15) {
            case 0: {
                static const std::size_t counts[] = {1, 2, 256, 65536};
                for (std::size_t i = 0; i < counts[arg] && !(m.at_end() && real.at_eof()); ++i) {
                    m.advance();
                    real.advance();
                }
                break;
            }
            case 1: {
                m.skip(blank_chars);
                expect(real.seek_eof() == m.at_end(), "seek_eof differs from the model");
                break;
            }
            case 2:
                m.skip(chosen_set(arg));
                real.skip_chars(chosen_set(arg));
                break;
            case 3: {
                const ModelToken t = ends_with(model_token(m, blank_chars, blank_chars));
                expect_token(real.read_token(blank_chars, blank_chars), t);
                break;
            }
            case 4: {
                const ModelToken t = ends_with(model_token(m, empty_chars, line_end_chars));
                expect_token(real.read_token(empty_chars, line_end_chars), t);
                break;
            }
            case 5: {
                const ModelToken t = ends_with(model_token(m, chosen_set(arg), blank_chars));
                expect_token(real.read_token(chosen_set(arg), blank_chars), t);
                break;
            }
            case 6: {
                const ModelToken t = ends_with(model_token(m, empty_chars, chosen_set(arg)));
                expect_token(real.read_token(empty_chars, chosen_set(arg)), t);
                break;
            }
            case 7:
            case 8: {
                const ModelToken t = ends_with(model_line(m));
                expect_token(real.read_line(), t);
                break;
            }
            case 9: {
                const ModelToken t = ends_with(model_number(m, NumberKind::int16));
                const std::int16_t v = read_int16(real);
                expect(v == text_to_int32(Text255(t.token)).value, "read_int16 value differs");
                break;
            }
            case 10: {
                const ModelToken t = ends_with(model_number(m, NumberKind::int32));
                const std::int32_t v = read_int32(real);
                expect(v == text_to_int32(Text255(t.token)).value, "read_int32 value differs");
                break;
            }
            case 11: {
                const ModelToken t = ends_with(model_number(m, NumberKind::real));
                const long double v = read_real(real);
                const long double want = text_to_real(Text255(t.token)).value;
                expect(v == want || (v != v && want != want), "read_real value differs");
                break;
            }
            case 12: {
                // Bulk passing: part or all of the bytes already read.
                const std::size_t length = real.buffered_run().size();
                const std::size_t k = arg == 0 ? 1 : arg == 1 ? 2 : arg == 2 ? length / 2 : length;
                if (k <= length) {
                    for (std::size_t i = 0; i < k; ++i) m.advance();
                    real.skip_bytes(k);
                }
                break;
            }
            case 13: {
                // A normal end: only blanks may be left in the contestant's output.
                ModelStream& out = models[1];
                out.skip(blank_chars);
                expected_end = out.at_end() ? ending(ok, Text255()) : ending(extra_output, "Лишняя информация в выходном файле"_cp866);
                conclude(ok);
            }
            case 14: {
                static const Verdict verdicts[] = {wrong_answer, partially_correct, presentation_error, judge_failure};
                const Text255 comment(std::string_view(m.bytes).substr(m.pos, 300));
                expected_end = ending(verdicts[arg], comment);
                conclude(verdicts[arg], comment);
            }
            default:
                // A stream with a file that is not open reads as empty.
                expect(real.is_open(), "a stream on an existing file is not open");
                break;
        }
        if (expected_end.exit_code >= 0) fail("the run went on where it should have ended");
        check_state(s);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::MemFile file("fuzz_stream");
    static const bool captured = (arbiton::testing::capture_runs(), true);
    (void)captured;
    file_name = file.path;

    const std::size_t op_count = size == 0 ? 0 : std::min<std::size_t>(data[0] & 63, size - 1);
    const std::uint8_t* ops = data + 1;
    std::size_t rest = size == 0 ? 0 : size - 1 - op_count;
    const std::uint8_t* body = ops + op_count;
    // Kept between inputs: a fresh block of this size per input costs more than the run.
    static std::string content;
    content.clear();
    if (rest > 0) {
        content = filler(body[0]);
        ++body;
        --rest;
    }
    content.append(reinterpret_cast<const char*>(body), rest);
    file.set(content);

    const std::size_t mark = content.find(static_cast<char>(eof_mark));
    const std::string_view visible = std::string_view(content).substr(0, mark);

    Stepper stepper;
    for (int s = 0; s < 3; ++s) stepper.models[s] = {visible, 0, static_cast<StreamRole>(s)};
    const char* argv[] = {"fuzz_stream", file_name.c_str(), file_name.c_str(), file_name.c_str()};
    try {
        start_check(4, argv);
    } catch (const arbiton::testing::RunEnded&) {
        fail("the start-up ended the run on an existing file");
    }
    (void)arbiton::testing::take_console_bytes();
    for (int s = 0; s < 3; ++s) stepper.check_state(s);

    Ending expected_end{-1, {}};
    for (std::size_t i = 0; i < op_count; ++i) {
        try {
            stepper.step(ops[i], expected_end);
        } catch (const arbiton::testing::RunEnded& end) {
            expect(end.exit_code >= 0 && end.exit_code <= 4, "exit code outside 0..4");
            expect(expected_end.exit_code >= 0, "the run ended where the model goes on");
            expect(end.exit_code == expected_end.exit_code, "exit code differs from the model");
            const std::string console = arbiton::testing::take_console_bytes();
            if (console != expected_end.console) {
                std::fprintf(stderr, "console:  \"%s\"\nexpected: \"%s\"\n", console.c_str(), expected_end.console.c_str());
                fail("console line differs from the model");
            }
            return 0;
        }
    }
    // Without a bound on the steps the run would never end: end it as a checker would.
    try {
        conclude(wrong_answer);
    } catch (const arbiton::testing::RunEnded& end) {
        expect(end.exit_code == 2, "wrong_answer did not exit with 2");
    }
    (void)arbiton::testing::take_console_bytes();
    return 0;
}
