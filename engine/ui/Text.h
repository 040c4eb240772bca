#pragma once
// Text: a label in DejaVu Sans (Font.h). The text is UTF-8; '\n' starts a new line, and with
// wrapping on, lines also break at spaces to stay inside the rectangle. The block of lines is
// placed in the rectangle by the alignment; text that does not fit runs over the edges.
//
// Content fields: "_color", "_raycastTarget" (Graphic), "_text", "_fontSize" (em size in canvas
// units, default 40), "_alignment" (TextAnchor, 0 upper left .. 8 lower right), "_fontStyle"
// (0 normal, 1 bold), "_wrap" (default true).
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    static constexpr int kDefaultFontSize = 40;
    static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1};

    Text() { _color = kDefaultColor; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    FontStyle Style() const { return _fontStyle; }
    void SetStyle(FontStyle style) { _fontStyle = style; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The size of the text on one line per '\n' (no wrapping), in canvas units.
    Vec2 PreferredSize() const;
    // The lines as drawn in a rectangle `width` wide (wrapping when it is on).
    TextBlock Layout(float width) const;
    // Any text: width of the widest line and height of all lines, in canvas units; `wrapWidth`
    // above 0 wraps.
    static Vec2 Measure(std::string_view text, int fontSize, FontStyle style = FontStyle::Normal,
                        float wrapWidth = 0);

    void Fields(FieldVisitor& v) override;

private:
    std::string _text;
    int _fontSize = kDefaultFontSize;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    FontStyle _fontStyle = FontStyle::Normal;
    bool _wrap = true;
};

}  // namespace engine
