/*
 * Builds small greyscale textures from shading functions of u and v. Find maps a name to its
 * function, and Pixels evaluates that function once per pixel into an opaque RGBA image.
 */
#include "engine/render/ProceduralTexture.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {

namespace {

constexpr int kCheckerCells = 4;
constexpr int kStripeBands = 8;
constexpr float kDark = 0.55f;  // dark enough to read, light enough to keep the colour
constexpr float kRampDark = 0.1f;
constexpr float kRampTop = 0.9f;  // where the ramp is white

using Shade = std::function<float(float u, float v)>;

// The functions are static, so the returned pointer stays valid after the call; null means an
// unknown name.
const Shade* Find(std::string_view name) {
    static const Shade white = [](float, float) { return 1.0f; };
    static const Shade checker = [](float u, float v) {
        // At u = 0.3, v = 0.1 the cells are 1 and 0, an odd sum, so the square is dark.
        int cell = static_cast<int>(u * kCheckerCells) + static_cast<int>(v * kCheckerCells);
        return cell % 2 == 0 ? 1.0f : kDark;
    };
    static const Shade stripes = [](float u, float) {
        // A whole number of waves makes the left and right edges meet. u = 0 gives full white and
        // u = 1/16 the darkest shade.
        float wave = 0.5f + 0.5f * std::cos(u * kStripeBands * 6.28318530718f);
        return kDark + (1.0f - kDark) * wave;
    };
    // Falls back to dark in the last stretch, so that sampling at u = 0 (which blends in the
    // last column) stays dark.
    static const Shade ramp = [](float u, float) {
        // Both slopes meet at 1 where u is 0.9; u = 0.45 and u = 0.95 each give a rise of 0.5, a
        // shade of 0.55.
        const float rise = u < kRampTop ? u / kRampTop : (1 - u) / (1 - kRampTop);
        return kRampDark + (1 - kRampDark) * rise;
    };
    if (name == "white")
        return &white;
    if (name == "checker")
        return &checker;
    if (name == "stripes")
        return &stripes;
    if (name == "ramp")
        return &ramp;
    return nullptr;
}

}  // namespace

bool ProceduralTexture::IsKnown(std::string_view name) {
    return Find(name) != nullptr;
}

Image ProceduralTexture::Pixels(std::string_view name) {
    const Shade* shade = Find(name);
    if (!shade)
        shade = Find("white");
    Image image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so the checker's
            // cell index stays within 0 to 3.
            float u = (static_cast<float>(x) + 0.5f) / kSize;
            float v = (static_cast<float>(y) + 0.5f) / kSize;
            auto value = static_cast<uint8_t>(std::lround((*shade)(u, v) * 255.0f));
            uint8_t* p = image.rgba.data() + (y * kSize + x) * 4;
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace engine
