/*
 * Checks the chain of ever smaller pictures made from one image, from the image itself down to a
 * single pixel. Grey builds the inputs and Reds reads one channel back, which is enough because
 * grey pixels have three equal colour channels. Each case lists only the levels after the base.
 */
#include "engine/render/detail/MipChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grey picture (alpha 255) from one value a pixel, top row first.
engine::Image Grey(int width, int height, const std::vector<int>& values) {
    // `values` needs width * height entries from 0 to 255; the count is not checked here and the
    // cast would wrap a larger value.
    engine::Image image{width, height, {}};
    for (int v : values)
        image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                                             static_cast<uint8_t>(v), 255});
    return image;
}

std::vector<int> Reds(const engine::Image& image) {
    std::vector<int> reds;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        reds.push_back(image.rgba[i]);
    return reds;
}

TEST(MipChain, EachLevelIsTheRoundedMeanOfTwoByTwoBlocksDownToOnePixel) {
    struct Level {
        int width, height;
        std::vector<int> reds;
    };
    struct Case {
        const char* what;
        engine::Image base;
        std::vector<Level> levels;
    };
    // In the first case the top right block is 402 / 4 = 100.5, rounded up to 101. The last pixel
    // is 362 / 4 = 90.5, so 91. It is the mean of the rounded level before it; the mean of all 16
    // base pixels, 90.25, would give 90.
    const Case cases[] = {
        {"4 x 4",
         Grey(4, 4, {0, 4, 100, 100, 8, 0, 100, 102, 255, 255, 1, 2, 255, 255, 3, 4}),
         {{2, 2, {3, 101, 255, 3}}, {1, 1, {91}}}},
        {"odd width: the last column counts twice",
         Grey(3, 2, {10, 20, 30, 10, 20, 30}),
         {{1, 1, {15}}}},
        {"a side of 1 stays 1", Grey(4, 1, {0, 2, 4, 8}), {{2, 1, {1, 6}}, {1, 1, {4}}}},
        {"one pixel is its own chain", Grey(1, 1, {7}), {}},
    };
    for (const Case& c : cases) {
        const std::vector<engine::Image> chain = engine::MipChain(c.base);
        // One more than listed, for the base. It stops the test here on a mismatch, so `chain[i +
        // 1]` below stays in range.
        ASSERT_EQ(chain.size(), c.levels.size() + 1) << c.what;
        EXPECT_EQ(chain[0].rgba, c.base.rgba) << c.what;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const engine::Image& got = chain[i + 1];
            EXPECT_EQ(got.width, c.levels[i].width) << c.what << " level " << i + 1;
            EXPECT_EQ(got.height, c.levels[i].height) << c.what << " level " << i + 1;
            EXPECT_EQ(Reds(got), c.levels[i].reds) << c.what << " level " << i + 1;
            EXPECT_EQ(got.rgba[3], 255) << "alpha is averaged too";
        }
    }
}

}  // namespace
