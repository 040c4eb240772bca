#pragma once
// DirectionalLight: the scene's key light, shining along its object's +Z, plus the ambient
// fill that lights the faces turned away from it. The renderer uses one enabled light (which
// one, when there are several, is not defined); a scene without one gets the default warm key light
// from above and a cool ambient.
//
// Content fields: "_color" (warm white), "_intensity" (1), "_ambient" (cool blue-grey).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/Palette.h"

namespace engine {

class DirectionalLight final : public Component {
    ENGINE_COMPONENT(DirectionalLight)
public:
    void Fields(FieldVisitor& v) override {
        v("_color", _color);
        v("_intensity", _intensity);
        v("_ambient", _ambient);
    }

    // The light the renderer uses: an enabled one on an active object, or null.
    static DirectionalLight* Main();

    // Unit direction the light travels in, world space.
    Vec3 Direction() const;
    Color LightColor() const { return _color; }
    void SetLightColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    Color Ambient() const { return _ambient; }
    void SetAmbient(const Color& ambient) { _ambient = ambient; }

protected:
    void OnEnable() override { LiveLights().Add(*this); }
    void OnDisable() override { LiveLights().Remove(*this); }

private:
    friend class LiveList<DirectionalLight>;

    Color _color = palette::kKeyLight;
    float _intensity = 1;
    Color _ambient = palette::kAmbient;
    size_t _liveSlot = LiveList<DirectionalLight>::kNone;

    static LiveList<DirectionalLight>& LiveLights();
};

}  // namespace engine
