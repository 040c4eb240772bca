/*
 * Shrinks an RGBA picture on the CPU, each level computed from the one before it rather than from
 * the base.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

Image HalfSize(const Image& image) {
    Image half{std::max(1, image.width / 2), std::max(1, image.height / 2), {}};
    half.rgba.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    uint8_t* out = half.rgba.data();
    for (int y = 0; y < half.height; ++y) {
        // The clamp keeps a side of 1 in range: both rows are then row 0.
        const int y0 = std::min(2 * y, image.height - 1),
                  y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1),
                      x1 = std::min(2 * x + 1, image.width - 1);
            for (int c = 0; c < 4; ++c) {
                // Summed as int, since four bytes can reach 1020; adding 2 rounds to nearest, so a
                // sum of 6 gives 2.
                const int sum = image.Pixel(x0, y0)[c] + image.Pixel(x1, y0)[c] +
                                image.Pixel(x0, y1)[c] + image.Pixel(x1, y1)[c];
                *out++ = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace

std::vector<Image> MipChain(Image base) {
    std::vector<Image> levels;
    levels.push_back(std::move(base));
    // Runs until both sides are 1: 4 x 1 gives 2 x 1, then 1 x 1.
    while (levels.back().width > 1 || levels.back().height > 1)
        levels.push_back(HalfSize(levels.back()));
    return levels;
}

}  // namespace engine
