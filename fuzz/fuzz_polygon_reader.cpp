// The solver's integer reader on arbitrary inputs against the plain model of
// its syntax: the integers read, in batches of every size, and how reading
// ends (a bad token with its kept bytes and length, or the end).
//
// Input layout: byte 0 chooses the batch sizes (low 7 bits: the first size;
// top bit: read from a file whose data begins just before the end of the
// first read block, so that windows and tokens cross it); the rest is the
// input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "integer_model.h"
#include "mem_file.h"
#include "reader.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_polygon_reader: %s\n", what);
    std::abort();
}

void check(polygon_solver::IntegerReader& reader, const std::string& input, unsigned first_batch) {
    using polygon_solver::ReadStatus;
    const integer_model::Reading model = integer_model::read_all(input);
    std::vector<std::int32_t> values;
    std::int32_t batch[200];
    polygon_solver::ReadRun run;
    std::size_t wanted = first_batch;
    do {
        run = polygon_solver::read_integers(reader, batch, wanted);
        if (run.numbers > wanted || (run.numbers < wanted && run.status == ReadStatus::number)) fail("batch count");
        values.insert(values.end(), batch, batch + run.numbers);
        wanted = 1 + (wanted * 37 + 11) % 200;
    } while (run.status == ReadStatus::number);
    if (values != model.values) fail("values differ from the model");
    if (model.bad_token) {
        if (run.status != ReadStatus::not_an_integer) fail("a bad token not reported");
        if (reader.token != model.token.substr(0, polygon_solver::token_cut)) fail("kept token differs");
        if (reader.token_length != model.token.size()) fail("token length differs");
    } else if (run.status != ReadStatus::end_of_input) {
        fail("the end not reported");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::MemFile input_file("fuzz_polygon_input");
    if (size < 1) return -1;
    const unsigned first_batch = 1 + (data[0] & 0x7F);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 0x80) == 0) {
        polygon_solver::IntegerReader reader = polygon_solver::bytes_reader(input);
        check(reader, input, first_batch);
        return 0;
    }
    // Blanks up to 40 bytes before the end of the first block, then the input.
    const std::string padded = std::string(polygon_solver::block_size - 40, ' ') + input;
    input_file.set(padded);
    std::FILE* file = std::fopen(input_file.path.c_str(), "rb");
    if (file == nullptr) fail("cannot open the memory file");
    {
        polygon_solver::IntegerReader reader = polygon_solver::file_reader(file);
        check(reader, padded, first_batch);
    }
    std::fclose(file);
    return 0;
}
