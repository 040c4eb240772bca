#pragma once
// Engine-private: what every pass needs to know about the camera being drawn and the light.
#include "engine/core/Math.h"

namespace engine {

struct FrameView {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraForward{0, 0, 1};
    Vec2 viewport{1};               // pixels
    Vec3 lightDirection{0, -1, 0};  // unit, the way the light travels
    Vec3 lightColor{1};             // colour times intensity
    Vec3 ambient{0.5f};
};

}  // namespace engine
