#include "engine/ui/Text.h"

namespace engine {

Vec2 Text::Measure(std::string_view text, int fontSize, FontStyle style, float wrapWidth) {
    return LayoutText(text, style, static_cast<float>(fontSize), wrapWidth).Extent();
}

Vec2 Text::PreferredSize() const {
    return Measure(_text, _fontSize, _fontStyle);
}

TextBlock Text::Layout(float width) const {
    // A zero width would put every word on its own line; treat it as "no room known".
    float wrapWidth = _wrap && width > 0 ? width : 0;
    return LayoutText(_text, _fontStyle, static_cast<float>(_fontSize), wrapWidth);
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_text", _text);
    v("_fontSize", _fontSize);
    v("_alignment", _alignment);
    v("_fontStyle", _fontStyle);
    v("_wrap", _wrap);
}

}  // namespace engine
