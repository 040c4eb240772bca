/*
 * Turns the texture coordinates of an atlas back into pixels and tests the packing there. For each
 * size, a glyph goes through BoxOf, a bounds check, Ink and then Overlap against the boxes already
 * collected, so every pair is compared once. The test skips itself when the normal font cannot be
 * loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace {

// A glyph's place in the picture, in pixels, top row 0.
struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox BoxOf(const engine::GlyphAtlas& atlas, const engine::AtlasGlyph& glyph) {
    const float w = static_cast<float>(atlas.Width()), h = static_cast<float>(atlas.Height());
    return {static_cast<int>(glyph.uvMin.x * w + 0.5f), static_cast<int>(glyph.uvMax.y * h + 0.5f),
            static_cast<int>(glyph.uvMax.x * w + 0.5f), static_cast<int>(glyph.uvMin.y * h + 0.5f)};
}

// Boxes are half-open, so neighbours may share an edge: x ranges 0 to 5 and 5 to 9 do not overlap,
// as 5 < 5 is false.
bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Counts pixels with any coverage. The box must lie inside the picture, since the index is not
// checked.
int Ink(const engine::GlyphAtlas& atlas, const PixelBox& box) {
    int ink = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x)
            ink += atlas.Coverage()[static_cast<size_t>(y * atlas.Width() + x)] > 0;
    }
    return ink;
}

// Every visible character of the set, at the smallest, the usual and the largest sizes: each
// has its own inked place inside the picture, so none was left out when the glyphs were packed.
TEST(TextAtlases, EveryVisibleGlyphHasItsOwnInkedPlace) {
    if (!engine::Font::Get(engine::FontStyle::Normal))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    std::vector<char32_t> visible;
    for (char32_t c = U'!'; c <= U'~'; ++c)
        visible.push_back(c);
    for (char32_t c = U'\u00c0'; c <= U'\u00ff'; ++c)
        visible.push_back(c);
    for (int size :
         {engine::GlyphAtlas::kMinPixelSize, 26, 56, engine::GlyphAtlas::kMaxPixelSize}) {
        const engine::GlyphAtlas* atlas = engine::GlyphAtlas::Get(engine::FontStyle::Bold, size);
        ASSERT_NE(atlas, nullptr) << size;
        EXPECT_EQ(atlas->Coverage().size(), static_cast<size_t>(atlas->Width() * atlas->Height()));
        std::vector<PixelBox> boxes;
        for (char32_t c : visible) {
            const PixelBox box = BoxOf(*atlas, atlas->Glyph(c));
            // This has to stop the test on failure, because Ink would otherwise read outside the
            // coverage array.
            ASSERT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= atlas->Width() &&
                        box.y1 <= atlas->Height() && box.x0 < box.x1 && box.y0 < box.y1)
                << "size " << size << ", character " << static_cast<int>(c);
            EXPECT_GT(Ink(*atlas, box), 0)
                << "size " << size << ", character " << static_cast<int>(c);
            for (const PixelBox& other : boxes)
                ASSERT_FALSE(Overlap(box, other))
                    << "size " << size << ", character " << static_cast<int>(c);
            boxes.push_back(box);
        }
    }
}

}  // namespace
