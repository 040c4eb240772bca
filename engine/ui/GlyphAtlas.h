#pragma once
// GlyphAtlas: the character set of one font face rasterised at one pixel size into a single
// coverage picture, for drawing labels. Built on first use and kept for the process.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

struct AtlasGlyph {
    // The glyph's quad relative to the pen on the baseline, in pixels, y up.
    Vec2 min{0}, max{0};
    // Where it lies in the picture, as fractions; v counts from the top row.
    Vec2 uvMin{0}, uvMax{0};
};

class GlyphAtlas {
public:
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 160;

    // The atlas of `style` at `pixelSize` (clamped to the limits above); null without a font.
    static const GlyphAtlas* Get(FontStyle style, int pixelSize);

    int PixelSize() const { return _pixelSize; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // One coverage byte per pixel, top row first.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }
    // A character outside the set gives '?'.
    const AtlasGlyph& Glyph(char32_t codepoint) const;

private:
    int _pixelSize = 0;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _coverage;
    std::vector<AtlasGlyph> _glyphs;  // by Index()

    static int Index(char32_t codepoint);
    bool Bake(const Font& font, int pixelSize);
};

}  // namespace engine
