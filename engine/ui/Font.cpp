/*
 * Locates a DejaVu Sans face on disk, loads it through stb_truetype and answers metric questions
 * in the caller's units. Get walks SearchPaths once per style, gives each regular file to Load and
 * keeps the result in function statics. Load hands out a Font only once its bytes and its Face are
 * both set, so the metric methods use _face unchecked. They scale the face's design units to the
 * requested em size.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <string>
#include <system_error>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
// Debian and Ubuntu, Arch, Fedora (two layouts), hand installs.
constexpr const char* kSystemFolders[] = {
    "/usr/share/fonts/truetype/dejavu",   "/usr/share/fonts/TTF",   "/usr/share/fonts/dejavu",
    "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts",
};

}  // namespace

// info points into the owning Font's _data instead of copying it, so those bytes must not be
// resized or replaced after Load.
struct Font::Face {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() = default;
Font::~Font() = default;

std::vector<fs::path> Font::SearchPaths(FontStyle style) {
    const char* name = style == FontStyle::Bold ? kBoldFile : kRegularFile;
    std::vector<fs::path> paths{ContentRoot() / "Fonts" / name};
    for (const char* folder : kSystemFolders)
        paths.push_back(fs::path(folder) / name);
    return paths;
}

std::unique_ptr<Font> Font::Load(const fs::path& file) {
    // Read in one piece: a face is some hundred kilobytes, slow to take a character at a time.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    // The stream was opened at its end, so the position is the file size; a failed tellg gives -1,
    // caught below.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || !in)
        return nullptr;
    std::unique_ptr<Font> font(new Font());
    font->_file = file;
    font->_data.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(font->_data.data()), size)) {
        Log::Error("Font " + file.string() + ": cannot be read");
        return nullptr;
    }
    font->_face = std::make_unique<Face>();
    Face& face = *font->_face;
    const unsigned char* data = font->_data.data();
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (font->_data.empty() || offset < 0 || !stbtt_InitFont(&face.info, data, offset)) {
        Log::Error("Font " + file.string() + ": not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face.info, &face.ascent, &face.descent, &face.lineGap);
    return font;
}

const Font* Font::Get(FontStyle style) {
    static std::unique_ptr<Font> faces[2];
    static bool searched[2] = {false, false};
    int slot = style == FontStyle::Bold ? 1 : 0;
    if (!searched[slot]) {
        // Set before the search, so a failed one is remembered too: later calls neither search the
        // disk nor log again.
        searched[slot] = true;
        std::error_code ec;
        for (const fs::path& path : SearchPaths(style)) {
            // A file Load rejects leaves the slot null and the next folder is tried; passing ec
            // keeps a filesystem error from throwing.
            if (fs::is_regular_file(path, ec) && (faces[slot] = Load(path)))
                break;
        }
        if (!faces[slot] && style == FontStyle::Normal) {
            std::string tried;
            for (const fs::path& path : SearchPaths(style))
                tried += (tried.empty() ? "" : ", ") + path.string();
            Log::Error("No DejaVu Sans font found (looked for " + tried +
                       "); labels are not drawn. Install fonts-dejavu-core.");
        }
    }
    // Recurses at most once, since the Normal call cannot enter this branch. Both styles then
    // share one pointer, and with it the atlases keyed by that pointer.
    if (!faces[slot] && style == FontStyle::Bold)
        return Get(FontStyle::Normal);
    return faces[slot].get();
}

float Font::Ascent(float size) const {
    return static_cast<float>(_face->ascent) * stbtt_ScaleForMappingEmToPixels(&_face->info, size);
}

float Font::Descent(float size) const {
    return static_cast<float>(-_face->descent) *
           stbtt_ScaleForMappingEmToPixels(&_face->info, size);
}

float Font::LineHeight(float size) const {
    // descent is negative below the baseline, so subtracting it adds: ascent 1900, descent -480
    // and gap 0 in a 2048-unit em give 2380 * 40 / 2048, about 46.5, at size 40.
    return static_cast<float>(_face->ascent - _face->descent + _face->lineGap) *
           stbtt_ScaleForMappingEmToPixels(&_face->info, size);
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_face->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&_face->info, size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    int kern = stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left),
                                             static_cast<int>(right));
    return static_cast<float>(kern) * stbtt_ScaleForMappingEmToPixels(&_face->info, size);
}

bool Font::Covers(char32_t codepoint) const {
    // Glyph 0 stands for a missing character, so index 0 means the face cannot draw it.
    return InCharacterSet(codepoint) &&
           stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint)) != 0;
}

}  // namespace engine
