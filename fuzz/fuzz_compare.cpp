// The comparison checker in-process on arbitrary pairs of files, against the
// plain model of its rule: the console line and the exit code must be the
// model's.
//
// Each input runs with every set of machine code of the block comparison.
//
// Input layout: byte 0 chooses an optional common beginning of both files
// (when its top two bits are set: long enough to pass a 64 KiB read block,
// laid out alike or with other blanks on each side); bytes 1 and 2 are the output's length (little endian,
// cut to what is there); then the output; the rest is the answer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "arbiton/arbiton.h"
#include "arbiton/testing.h"
#include "blocks.h"
#include "compare.h"
#include "compare_model.h"
#include "mem_file.h"

namespace {

using compare::detail::Kernels;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_compare: %s\n", what);
    std::abort();
}

// A common beginning of both files: the same characters on both sides, each
// with its own blank layout when apart is set; its length puts the end near
// the first block boundary. Made once per choice, with its characters for
// the model.
struct Beginning {
    std::string output;
    std::string answer;
    std::string characters;
};

const Beginning& common_beginning(std::uint8_t choice) {
    static std::map<std::uint8_t, Beginning> made;
    static const Beginning none;
    // One input in four has it: whole blocks cost far more time than the rest.
    if ((choice & 0xC0) != 0xC0 || (choice & 3) == 0) return none;
    choice &= 0x3F;
    auto [it, inserted] = made.try_emplace(choice);
    Beginning& b = it->second;
    if (!inserted) return b;
    // Laid out alike, or the answer with other blanks; one side ends within 8
    // bytes of the block boundary (the answer for the lettered layout, else
    // the output).
    const bool apart = (choice & 3) >= 2;
    const std::size_t length = arbiton::CheckStream::buffer_size + ((choice >> 2) & 15) - 8;
    const std::string& side = apart && (choice & 1) ? b.answer : b.output;
    for (std::size_t i = 0; side.size() < length; ++i) {
        const char c = (choice & 3) == 3 ? static_cast<char>('a' + i % 26) : "ab"[i % 2];
        b.output.push_back(c);
        b.answer.push_back(c);
        b.characters.push_back(c);
        if (i % 7 == 6) b.output.push_back('\n');
        if (apart ? i % 5 == 4 : i % 7 == 6) b.answer.push_back(apart ? ' ' : '\n');
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::MemFile input_file("fuzz_compare_input");
    static const fuzz::MemFile output_file("fuzz_compare_output");
    static const fuzz::MemFile answer_file("fuzz_compare_answer");
    if (size < 3) return -1;  // not a pair: kept out of the corpus

    const Beginning& beginning = common_beginning(data[0]);
    const std::size_t output_length = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string output_tail(reinterpret_cast<const char*>(data + 3), output_length);
    const std::string answer_tail(reinterpret_cast<const char*>(data + 3 + output_length), size - 3 - output_length);
    output_file.set(beginning.output, output_tail);
    answer_file.set(beginning.answer, answer_tail);

    // The beginning holds no byte 26, so the files' characters are its own and the tails'.
    const std::string expected = compare_model::expected_console_of_characters(
        beginning.characters + compare_model::characters(output_tail),
        beginning.characters + compare_model::characters(answer_tail));
    const int expected_code = expected.rfind("ok", 0) == 0 ? 0 : 2;
    // Each set of machine code of the block comparison the processor has, the best last.
    for (Kernels kernels : {Kernels::plain, Kernels::sse2, Kernels::avx2}) {
        if (!compare::detail::use_kernels(kernels)) continue;
        const arbiton::testing::CheckRun run = arbiton::testing::run_check(
            {"compare_checker", input_file.path, output_file.path, answer_file.path}, compare::run_compare_check);
        const int exit_code = run.exit_code;
        const std::string& console = run.console;
        if (console != expected) {
            std::fprintf(stderr, "kernels %d\nconsole:  \"%s\"\nexpected: \"%s\"\n", static_cast<int>(kernels),
                         console.c_str(), expected.c_str());
            fail("console line differs from the model");
        }
        if (exit_code != expected_code) fail("exit code differs from the model");
    }
    return 0;
}
