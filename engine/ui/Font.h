#pragma once
// Font: DejaVu Sans, found at run time, and its metrics. Sizes are em sizes in canvas units, so a
// label's measurements need no window.
//
// The face is looked for in content/Fonts/ first, then in the usual system font folders; the
// first file found is used for the whole process. Bold falls back to the regular face. When no
// face is found at all, that is reported once and labels are measured with rough fixed metrics
// and drawn as nothing.
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };

class Font {
public:
    // The characters a label can show: printable ASCII and Latin-1. Others show as '?'.
    static bool InCharacterSet(char32_t codepoint) {
        return (codepoint >= 32 && codepoint < 127) || (codepoint >= 160 && codepoint < 256);
    }

    // Loaded on first use; null when no face was found.
    static const Font* Get(FontStyle style);
    // Where a face of the style is looked for, in order.
    static std::vector<std::filesystem::path> SearchPaths(FontStyle style);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // For a font of em size `size`: distance of the highest point above the baseline, of the
    // lowest below it (positive), and from one baseline to the next.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // In the character set and drawn by the face.
    bool Covers(char32_t codepoint) const;

    const std::filesystem::path& File() const { return _file; }
    // The face file's bytes, for rasterising.
    const std::vector<unsigned char>& Data() const { return _data; }

private:
    struct Face;

    std::filesystem::path _file;
    std::vector<unsigned char> _data;
    std::unique_ptr<Face> _face;

    Font();
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
};

}  // namespace engine
