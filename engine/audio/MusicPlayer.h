#pragma once
// MusicPlayer: the music of a scene. When enabled it loops its music, cross-fading from what
// played before; the same music carries on across scene loads without a restart.
//
// Content field: "_music" (content path, "Sounds/Raid Music").
#include <string>

#include "engine/core/Component.h"

namespace engine {

class MusicPlayer final : public Component {
    ENGINE_COMPONENT(MusicPlayer)
public:
    void Fields(FieldVisitor& v) override { v("_music", _music); }

    const std::string& Music() const { return _music; }

protected:
    void OnEnable() override;

private:
    std::string _music;
};

}  // namespace engine
