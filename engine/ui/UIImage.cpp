/*
 * Passes the image's fields to a visitor, after those of the base class.
 */
#include "engine/ui/UIImage.h"

namespace engine {

void UIImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_sprite", _sprite);
    v("_type", _type);
    v("_fillMethod", _fillMethod);
    v("_fillOrigin", _fillOrigin);
    v("_fillAmount", _fillAmount);
    // Keeps the range SetFillAmount promises when a visitor writes the field directly.
    _fillAmount = math::Clamp01(_fillAmount);
}

}  // namespace engine
