#pragma once
// UIImage: a coloured rectangle, optionally with a sprite, drawn whole or filled in part
// (health bars, reload rings). Named UIImage because engine::Image is a picture in memory.
//
// Content fields: "_color", "_raycastTarget" (Graphic), "_sprite" (see SpriteLibrary.h; empty
// draws a plain quad), "_type" (0 simple, 1 filled), "_fillMethod" (ImageFill.h: 0 horizontal,
// 1 radial from the top, clockwise), "_fillOrigin" (0 left, 1 right; horizontal only),
// "_fillAmount" (0..1).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class UIImage final : public Graphic {
    ENGINE_COMPONENT(UIImage)
public:
    enum class Type { Simple = 0, Filled = 1 };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // 0..1; values outside are clamped. Only a filled image uses it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = math::Clamp01(amount); }

    void Fields(FieldVisitor& v) override;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1;
};

}  // namespace engine
