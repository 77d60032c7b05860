// Writes the package's larger tests into a folder: a staircase, a comb whose
// teeth stand over a common spine (its answer is NO), and histograms with
// random column heights (fixed seeds, so the tests are the same every build).
//
// usage: polygon_test_generator FOLDER
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct Vertex {
    std::int64_t x;
    std::int64_t y;
};

bool write_test(const std::string& path, const std::vector<Vertex>& v) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "%zu\n", v.size());
    for (const Vertex& p : v) std::fprintf(file, "%lld %lld\n", static_cast<long long>(p.x), static_cast<long long>(p.y));
    return std::fclose(file) == 0;
}

// (0,0), (s,0), (s,s), (2s,s), ... up to (ks,ks), then (0,ks): counter-clockwise.
std::vector<Vertex> staircase(int k, std::int64_t s) {
    std::vector<Vertex> v;
    for (int i = 0; i < k; ++i) {
        v.push_back({i * s, i * s});
        v.push_back({(i + 1) * s, i * s});
    }
    v.push_back({k * s, k * s});
    v.push_back({0, k * s});
    return v;
}

// Teeth over y 2i..2i+1 from a spine at x 0..1 to x = width.
std::vector<Vertex> comb(int k, std::int64_t width) {
    std::vector<Vertex> v = {{0, 0}};
    for (int i = 0; i < k; ++i) {
        v.push_back({width, 2 * i});
        v.push_back({width, 2 * i + 1});
        if (i + 1 < k) {
            v.push_back({1, 2 * i + 1});
            v.push_back({1, 2 * i + 2});
        }
    }
    v.push_back({0, 2 * k - 1});
    return v;
}

// Columns of random widths and distinct neighbouring heights over the x axis.
std::vector<Vertex> histogram(unsigned seed, int columns, int max_height) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> width(1, 5), height(1, max_height);
    std::vector<std::int64_t> xs = {0}, hs;
    for (int i = 0; i < columns; ++i) {
        xs.push_back(xs.back() + width(rng));
        std::int64_t h = height(rng);
        while (!hs.empty() && h == hs.back()) h = height(rng);
        hs.push_back(h);
    }
    std::vector<Vertex> v = {{0, 0}, {xs.back(), 0}};
    for (int i = columns - 1; i >= 0; --i) {
        v.push_back({xs[i + 1], hs[i]});
        v.push_back({xs[i], hs[i]});
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: polygon_test_generator FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = write_test(folder + "/06-staircase.in", staircase(500, 4000000)) &&
                    write_test(folder + "/07-comb.in", comb(2500, 1000000000)) &&
                    write_test(folder + "/08-histogram.in", histogram(1, 1000, 1000)) &&
                    write_test(folder + "/09-tall_histogram.in", histogram(2, 50000, 2000000000));
    if (!ok) {
        std::perror(folder.c_str());
        return 1;
    }
    return 0;
}
