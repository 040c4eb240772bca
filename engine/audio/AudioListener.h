#pragma once
// AudioListener: where the player hears the world from, normally on the camera. Sounds at a
// point are panned by how far they lie to the listener's right or left and grow quieter with
// distance past the full-volume distance (volume = distance / _fullVolumeDistance, inverted).
//
// Content fields: "_fullVolumeDistance" (world units, default 25: about the raid camera's
// distance to the column), "_panWidth" (units to the side for the fullest pan, default 14).
// When several are enabled, the one enabled last hears.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    // Never quite all in one ear: a sound far to the side still reaches the other.
    static constexpr float kMaxPan = 0.8f;

    void Fields(FieldVisitor& v) override {
        v("_fullVolumeDistance", _fullVolumeDistance);
        v("_panWidth", _panWidth);
    }

    // The enabled listener on an active object that was enabled last; null when none is.
    static AudioListener* Current();

    Spatial Hear(const Vec3& position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fullVolumeDistance = 25;
    float _panWidth = 14;

    static std::vector<AudioListener*>& Live();
};

}  // namespace engine
