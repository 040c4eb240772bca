/*
 * Keeps the enabled listeners in the order they were enabled and turns a world position into the
 * volume and pan heard there. When the newest is disabled, the one enabled before it takes over.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

std::vector<AudioListener*>& AudioListener::Live() {
    static std::vector<AudioListener*> live;
    return live;
}

AudioListener* AudioListener::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void AudioListener::OnEnable() {
    Live().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Live(), this);
}

Spatial AudioListener::Hear(const Vec3& position) const {
    const Transform& t = GetTransform();
    Vec3 offset = position - t.Position();
    float distance = glm::length(offset);
    Spatial heard;
    // With the default of 25, a sound 50 units away gets volume 0.5. A setting of 0 or less turns
    // the distance falloff off.
    if (distance > _fullVolumeDistance && _fullVolumeDistance > 0)
        heard.volume = _fullVolumeDistance / distance;
    if (_panWidth > 0)
        heard.pan = std::clamp(glm::dot(offset, t.Right()) / _panWidth, -1.0f, 1.0f) * kMaxPan;
    return heard;
}

}  // namespace engine
