#pragma once
// TextLayout: breaks a label's UTF-8 text into lines and places each character on its line, in
// canvas units. Measuring and drawing both use it, so they agree.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

struct PlacedGlyph {
    char32_t codepoint = 0;  // '?' for a character the font cannot show
    float x = 0;             // pen position from the start of the line
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;  // up to the end of the last character that is not a space
};

struct TextBlock {
    std::vector<TextLine> lines;
    float ascent = 0;      // baseline of the first line below the block's top
    float lineHeight = 0;  // from one baseline to the next

    // Widest line by the number of lines times the line height; (0, 0) for empty text.
    Vec2 Extent() const;
};

// Lines end at each '\n' and, when `wrapWidth` is above 0, at the last space before a line would
// grow wider than it (a word wider than that stays whole on its own line).
TextBlock LayoutText(std::string_view utf8, FontStyle style, float size, float wrapWidth);

}  // namespace engine
