// Writes a large valid test of the polygon problem for timing
// polygon_validator, in its canonical layout (LF line ends):
//   staircase: steps up to the right; few edges reach over any x.
//   comb: teeth stacked up a spine, each reaching over the whole width, so
//         that the sweep holds half of the edges at once.
//
// usage: polygon_validator_bench_generator staircase|comb VERTICES FILE
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Output {
    std::FILE* file = nullptr;
    std::vector<char> block;
    bool ok = true;
};

void flush(Output& out) {
    if (!out.block.empty() && std::fwrite(out.block.data(), 1, out.block.size(), out.file) != out.block.size())
        out.ok = false;
    out.block.clear();
}

void put_vertex(Output& out, std::int64_t x, std::int64_t y) {
    char digits[48];
    char* end = std::to_chars(digits, digits + 24, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 24, y).ptr;
    *end++ = '\n';
    out.block.insert(out.block.end(), digits, end);
    if (out.block.size() >= (1 << 20)) flush(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "staircase") != 0 && std::strcmp(argv[1], "comb") != 0)) {
        std::fputs("usage: polygon_validator_bench_generator staircase|comb VERTICES FILE\n", stderr);
        return 2;
    }
    const bool comb = std::strcmp(argv[1], "comb") == 0;
    const long long n = std::atoll(argv[2]);
    if (n < 4 || n % (comb ? 4 : 2) != 0 || n > 400000000) {
        std::fputs("VERTICES: a multiple of 2 (staircase) or 4 (comb), at least 4\n", stderr);
        return 2;
    }
    Output out;
    out.file = std::fopen(argv[3], "wb");
    if (out.file == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    const std::string count = std::to_string(n) + "\n";
    out.block.insert(out.block.end(), count.begin(), count.end());
    const std::int64_t low = -2000000000;
    if (comb) {
        // Teeth i = 0..k-1 over y 2i..2i+1 from the spine at x low..low+1 to x = -low.
        const long long k = n / 4;
        const std::int64_t step = 4000000000LL / (2 * k);
        const std::int64_t width = -low;
        put_vertex(out, low, low);
        for (long long i = 0; i < k; ++i) {
            put_vertex(out, width, low + 2 * i * step);
            put_vertex(out, width, low + (2 * i + 1) * step);
            if (i + 1 < k) {
                put_vertex(out, low + 1, low + (2 * i + 1) * step);
                put_vertex(out, low + 1, low + (2 * i + 2) * step);
            }
        }
        put_vertex(out, low, low + (2 * k - 1) * step);
    } else {
        // (0,0), (1,0), (1,1), (2,1), ..., (k,k-1), (k,k), (0,k), scaled.
        const long long k = (n - 2) / 2;
        const std::int64_t step = 4000000000LL / (k + 1);
        for (long long i = 0; i < k; ++i) {
            put_vertex(out, low + i * step, low + i * step);
            put_vertex(out, low + (i + 1) * step, low + i * step);
        }
        put_vertex(out, low + k * step, low + k * step);
        put_vertex(out, low, low + k * step);
    }
    flush(out);
    if (std::fclose(out.file) != 0 || !out.ok) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
