/*
 * Turns UTF-8 text into positioned lines in three passes: bytes are decoded to code points, each
 * one but '\n' is swapped for what the face can show, and each paragraph between '\n's is then
 * wrapped on its own. Metrics answers the size questions, from the face or from fixed proportions
 * when there is none, so the layout code has a single path. Substitution has to come before
 * wrapping, because advances and kerning must be those of the characters that end up in the lines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Without a face: roughly DejaVu Sans's proportions.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackAscent = 0.93f;
constexpr float kFallbackLineHeight = 1.16f;
constexpr char32_t kReplacement = '?';

// Length of the UTF-8 sequence a lead byte starts (its bits of the code point in `bits`), or 0
// for a byte that cannot start one.
size_t SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// Decodes UTF-8; a malformed byte reads as one replacement character.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        size_t length = SequenceLength(static_cast<unsigned char>(text[i]), cp);
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        bool ok = length > 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : kReplacement);
        // After a bad sequence only its first byte is skipped, so C3 41 reads as '?' and then 'A'.
        i += ok ? length : 1;
    }
    return out;
}

class Metrics {
public:
    Metrics(FontStyle style, float size) : _font(Font::Get(style)), _size(size) {}

    char32_t Shown(char32_t cp) const {
        if (_font)
            return _font->Covers(cp) ? cp : kReplacement;
        return Font::InCharacterSet(cp) ? cp : kReplacement;
    }
    float Advance(char32_t cp) const {
        return _font ? _font->Advance(cp, _size) : kFallbackAdvance * _size;
    }
    float Kerning(char32_t a, char32_t b) const { return _font ? _font->Kerning(a, b, _size) : 0; }
    float Ascent() const { return _font ? _font->Ascent(_size) : kFallbackAscent * _size; }
    float LineHeight() const {
        return _font ? _font->LineHeight(_size) : kFallbackLineHeight * _size;
    }

private:
    const Font* _font;
    float _size;
};

// Lays out characters [begin, end) of one paragraph as lines.
void LayoutParagraph(const std::vector<char32_t>& cps, size_t begin, size_t end,
                     const Metrics& metrics, float wrapWidth, std::vector<TextLine>& lines) {
    size_t start = begin;
    // Tested at the end so that an empty paragraph still yields one empty line: "a\n\nb" gives
    // three lines.
    do {
        TextLine line;
        float pen = 0;
        size_t breakAt = end;  // first character of the word after the last space
        size_t i = start;
        for (; i < end; ++i) {
            char32_t cp = cps[i];
            // With advances of 1, no kerning and a width of 5, "abc def" stops at 'e' (5 + 1 > 5)
            // and goes back to the 'd', leaving "abc" with width 3. While breakAt is still `end`
            // there is nowhere to break, so a long word runs on.
            if (wrapWidth > 0 && cp != ' ' && breakAt != end && i > start &&
                pen + metrics.Advance(cp) > wrapWidth)
                break;
            if (i > start)
                pen += metrics.Kerning(cps[i - 1], cp);
            // One glyph for each character, spaces included, so breakAt - start is also a glyph
            // count when the line is cut below.
            line.glyphs.push_back({cp, pen});
            pen += metrics.Advance(cp);
            if (cp != ' ')
                line.width = pen;
            // Only the last space of a run sets the break, so a wrapped line starts with a word.
            if (cp == ' ' && i + 1 < end && cps[i + 1] != ' ')
                breakAt = i + 1;
        }
        if (i < end) {
            // Drop what follows the break from this line, and the spaces before it.
            line.glyphs.resize(breakAt - start);
            while (!line.glyphs.empty() && line.glyphs.back().codepoint == ' ')
                line.glyphs.pop_back();
            // A line that held only leading spaces before its break is empty by now.
            line.width = line.glyphs.empty()
                             ? 0
                             : line.glyphs.back().x + metrics.Advance(line.glyphs.back().codepoint);
            // breakAt lies past start here, so each round uses up at least one character and the
            // loop ends.
            start = breakAt;
        } else {
            start = end;
        }
        lines.push_back(std::move(line));
    } while (start < end);
}

}  // namespace

Vec2 TextBlock::Extent() const {
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return {width, lineHeight * static_cast<float>(lines.size())};
}

TextBlock LayoutText(std::string_view utf8, FontStyle style, float size, float wrapWidth) {
    Metrics metrics(style, size);
    TextBlock block;
    block.ascent = metrics.Ascent();
    block.lineHeight = metrics.LineHeight();
    // Empty text has no lines but still reports its ascent and line height.
    if (utf8.empty())
        return block;
    std::vector<char32_t> cps = Decode(utf8);
    for (char32_t& cp : cps) {
        if (cp != '\n')
            cp = metrics.Shown(cp);
    }
    size_t begin = 0;
    // Runs one step past the last character to lay out the final paragraph, which no '\n' closes;
    // text ending in '\n' so gets an empty last line.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            LayoutParagraph(cps, begin, i, metrics, wrapWidth, block.lines);
            begin = i + 1;
        }
    }
    return block;
}

}  // namespace engine
