// The parts of the process runner that are the same everywhere.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "process.h"

namespace e2e {

std::string program_path(const std::string& dir, const std::string& name) {
#ifdef _WIN32
    return dir + "/" + name + ".exe";
#else
    return dir + "/" + name;
#endif
}

std::string read_file(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    // Taken right after opening, so an empty file counts as existing although it yields the same
    // empty string as a missing one.
    if (exists != nullptr) *exists = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // returned state.
    file.close();
    return static_cast<bool>(file);
}

std::string make_temp_dir() {
    namespace fs = std::filesystem;
    // One engine serves the whole process, seeded from random_device so that test processes
    // running in parallel are unlikely to try the same names.
    static std::mt19937_64 names(std::random_device{}());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / ("arbiton-test-" + std::to_string(names() % 1000000000000ull));
        // With an error code, a failed creation does not throw but uses up one of the 100
        // attempts.
        std::error_code error;
        // create_directory is false for a folder that already exists: another name then.
        if (fs::create_directory(dir, error)) return dir.generic_string();
    }
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

void remove_tree(const std::string& path) {
    // Cleanup is best effort: a folder that cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace e2e
