#pragma once
// Graphic: the base of the controls that draw (UIImage, Text). A graphic with `_raycastTarget`
// set catches touches over its rectangle, even where it is transparent: that is how an
// invisible area takes input.
#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
public:
    static constexpr const char* kTypeName = "Graphic";

    // Named Get/Set so the name does not hide the Color type in derived classes.
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A multiplier of the colour owned by the Button that uses this graphic (pressed and
    // disabled looks), so the game's own colour survives a press.
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    void Fields(FieldVisitor& v) override {
        v("_color", _color);
        v("_raycastTarget", _raycastTarget);
    }

protected:
    Color _color;
    bool _raycastTarget = true;

private:
    Color _tint;
};

}  // namespace engine
