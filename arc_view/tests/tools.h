// What the picture tests need outside the build: finding a program, the
// rule for a missing one, and reading the PPM images that netpbm's pngtopnm
// makes of a PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace arc_view::testing {

// The first of names found as an executable on PATH; empty when none is.
inline std::string find_program(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    for (const std::string& name : names) {
        std::stringstream folders(path);
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            if (folder.empty()) continue;
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            std::error_code ignored;
            if (std::filesystem::is_regular_file(candidate, ignored) &&
                (std::filesystem::status(candidate, ignored).permissions() & std::filesystem::perms::owner_exec) !=
                    std::filesystem::perms::none) {
                return candidate.string();
            }
        }
    }
    return "";
}

// CI sets ARC_VIEW_REQUIRE_TOOLS=1: a missing tool is then a failure, not a skip.
inline bool tools_required() {
    const char* v = std::getenv("ARC_VIEW_REQUIRE_TOOLS");
    return v != nullptr && std::string(v) == "1";
}

#define ARC_VIEW_NEED_TOOL(path, what)                                                          \
    do {                                                                                        \
        if ((path).empty()) {                                                                   \
            if (::arc_view::testing::tools_required()) FAIL() << (what) << " is not installed"; \
            GTEST_SKIP() << (what) << " is not installed";                                      \
        }                                                                                       \
    } while (false)

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// "#rrggbb".
inline Rgb colour(const std::string& hex) {
    const auto v = std::stoul(hex.substr(1), nullptr, 16);
    return Rgb{static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
}

inline int colour_distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The pixel holding the point (x, y) of the picture's coordinates.
    Rgb at_point(double x, double y) const { return at(static_cast<int>(x), static_cast<int>(y)); }
    // The pixel nearest to want within radius pixels of (x, y), by its distance to want.
    int nearest_distance(double x, double y, int radius, Rgb want) const {
        int best = 1 << 30;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = static_cast<int>(x) + dx;
                const int py = static_cast<int>(y) + dy;
                if (px >= 0 && py >= 0 && px < width && py < height) best = std::min(best, colour_distance(at(px, py), want));
            }
        return best;
    }
};

// A binary PPM (P6, maximum value 255).
inline std::optional<Image> read_ppm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int max_value = 0;
    Image image;
    in >> magic >> image.width >> image.height >> max_value;
    if (magic != "P6" || max_value != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
    in.get();  // the one blank after the header
    const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    image.rgb.resize(size);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(in.gcount()) != size) return std::nullopt;
    return image;
}

}  // namespace arc_view::testing
