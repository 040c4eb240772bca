/*
 * Rasterises a face's character set into one coverage picture and records, per character, the quad
 * to draw and where to sample it. Get resolves the font, bakes on the first request for a font and
 * size, and keeps the outcome in a static map. Bake packs two character ranges into one array
 * whose order matches Index, which Glyph later uses for lookup.
 */
#include "engine/ui/GlyphAtlas.h"

// Before stb_truetype: its packing works on these rectangles.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // no-break space .. 'ÿ'
constexpr int kGlyphCount = kAsciiCount + kLatinCount;
constexpr int kPadding = 1;
constexpr int kMaxAtlasSide = 4096;

}  // namespace

// Maps the two ranges onto one gapless run of slots: 'A' (65) gives 33, code point 233 gives 95 +
// 233 - 160 = 168, and anything outside gives 31, the slot of '?'.
int GlyphAtlas::Index(char32_t codepoint) {
    if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount)
        return static_cast<int>(codepoint) - kAsciiFirst;
    if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount)
        return kAsciiCount + static_cast<int>(codepoint) - kLatinFirst;
    return '?' - kAsciiFirst;
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) const {
    return _glyphs[static_cast<size_t>(Index(codepoint))];
}

bool GlyphAtlas::Bake(const Font& font, int pixelSize) {
    _pixelSize = pixelSize;
    _width = pixelSize <= 40 ? 512 : 1024;
    std::vector<stbtt_packedchar> packed(kGlyphCount);
    // Zeroed so that stb sees no explicit code point list and uses the consecutive run from the
    // first code point.
    stbtt_pack_range ranges[2] = {};
    // Em sizes, as the layout measures.
    ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = packed.data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
    ranges[1].num_chars = kLatinCount;
    ranges[1].chardata_for_range = packed.data() + kAsciiCount;

    stbtt_fontinfo face;
    const unsigned char* data = font.Data().data();
    if (!stbtt_InitFont(&face, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return false;
    // Start small and double the height until every glyph fits; the glyphs are placed first and
    // drawn only into a picture that holds them all, so a height too small costs no drawing.
    std::vector<stbrp_rect> rects(kGlyphCount);
    for (_height = 128; _height <= kMaxAtlasSide; _height *= 2) {
        // The pack context keeps a raw pointer to this buffer, so it is sized for the new height
        // before PackBegin.
        _coverage.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, _coverage.data(), _width, _height, 0, kPadding, nullptr))
            return false;
        const int count = stbtt_PackFontRangesGatherRects(&context, &face, ranges, 2, rects.data());
        stbtt_PackFontRangesPackRects(&context, rects.data(), count);
        const bool fits = std::all_of(rects.begin(), rects.begin() + count,
                                      [](const stbrp_rect& r) { return r.was_packed != 0; });
        const bool drawn =
            fits && stbtt_PackFontRangesRenderIntoRects(&context, &face, ranges, 2, rects.data());
        stbtt_PackEnd(&context);
        if (drawn)
            break;
    }
    // Without a break the last doubling leaves _height at 8192.
    if (_height > kMaxAtlasSide)
        return false;

    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    _glyphs.resize(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        AtlasGlyph& g = _glyphs[static_cast<size_t>(i)];
        // stb's offsets point down; ours point up.
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        // uvMin belongs to the quad's lower corner while v grows downwards, so it takes the larger
        // row, y1.
        g.uvMin = {p.x0 / w, p.y1 / h};
        g.uvMax = {p.x1 / w, p.y0 / h};
    }
    return true;
}

const GlyphAtlas* GlyphAtlas::Get(FontStyle style, int pixelSize) {
    const Font* font = Font::Get(style);
    if (!font)
        return nullptr;
    // Clamped before the key is built, so requests for 200 and 300 share the atlas of size 160.
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    static std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases;
    auto key = std::make_pair(font, size);
    auto it = atlases.find(key);
    if (it == atlases.end()) {
        auto atlas = std::make_unique<GlyphAtlas>();
        // A failed bake is stored as null, so it is not repeated on later calls.
        if (!atlas->Bake(*font, size))
            atlas.reset();
        it = atlases.emplace(key, std::move(atlas)).first;
    }
    return it->second.get();
}

}  // namespace engine
