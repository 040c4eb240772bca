/*
 * Finds the scene's light through a list of enabled lights and reads its direction from the
 * transform's forward axis, normalised on each call.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"

namespace engine {

LiveList<DirectionalLight>& DirectionalLight::LiveLights() {
    static LiveList<DirectionalLight> list;
    return list;
}

DirectionalLight* DirectionalLight::Main() {
    const auto& lights = LiveLights().Items();
    return lights.empty() ? nullptr : lights.front();
}

Vec3 DirectionalLight::Direction() const {
    return math::Normalized(GetTransform().Forward());
}

}  // namespace engine
