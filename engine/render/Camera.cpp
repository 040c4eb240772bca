/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world space and pixels. Pixel sizes come from the render target when there is
 * one, otherwise from the screen. World-to-screen goes through a cached combined matrix, while the
 * way back inverts a freshly built one on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Keeps a degenerate projection (zero field of view, near at or past far) finite.
constexpr float kMinFieldOfView = 0.01f;
constexpr float kMinNear = 1e-4f;
constexpr float kMinDepthRange = 1e-3f;
}  // namespace

LiveList<Camera>& Camera::LiveCameras() {
    static LiveList<Camera> list;
    return list;
}

Camera* Camera::Main() {
    for (Camera* camera : AllCameras()) {
        if (camera->GetGameObject().CompareTag(kMainCameraTag))
            return camera;
    }
    return nullptr;
}

void Camera::Awake() {
    // An existing target is kept; a size of zero or less on either axis leaves the camera
    // measuring itself by the screen.
    if (_target || _targetWidth <= 0 || _targetHeight <= 0)
        return;
    _target = std::make_shared<RenderTexture>(_targetWidth, _targetHeight);
    _target->Create();
}

int Camera::PixelWidth() const {
    return _target ? _target->Width() : Screen::Width();
}
int Camera::PixelHeight() const {
    return _target ? _target->Height() : Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Mat4 cameraToWorld = math::Trs(t.Position(), t.Rotation(), Vec3(1));
    // Our world looks along +Z; OpenGL's view space looks along -Z.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    float nearPlane = std::max(_nearClipPlane, kMinNear);
    // Far is pushed past the already clamped near: near 5 with far 2 gives far 5.001.
    float farPlane = std::max(_farClipPlane, nearPlane + kMinDepthRange);
    float fov = std::clamp(_fieldOfView, kMinFieldOfView, 179.0f);
    return glm::perspective(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

Vec3 Camera::ViewportToWorld(const Vec2& pixels, float ndcDepth) const {
    // Maps 0..size to -1..1: at width 540, pixel 270 gives 0 and pixel 540 gives 1.
    Vec2 ndc = pixels / Vec2(PixelWidth(), PixelHeight()) * 2.0f - 1.0f;
    Vec4 world = glm::inverse(ProjectionMatrix() * ViewMatrix()) * Vec4(ndc, ndcDepth, 1.0f);
    return Vec3(world) / world.w;
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
    Vec3 nearPoint = ViewportToWorld(pixels, -1.0f);
    Vec3 farPoint = ViewportToWorld(pixels, 1.0f);
    return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

const Mat4& Camera::WorldToClip() const {
    // The key must hold every input of both matrices; one left out would let a stale matrix be
    // returned after it changes.
    const ClipKey key{GetTransform().WorldVersion(),
                      PixelWidth(),
                      PixelHeight(),
                      _fieldOfView,
                      _nearClipPlane,
                      _farClipPlane};
    if (!_clipKnown || !(key == _clipKey)) {
        _worldToClip = ProjectionMatrix() * ViewMatrix();
        _clipKey = key;
        _clipKnown = true;
    }
    return _worldToClip;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 clip = WorldToClip() * Vec4(world, 1.0f);
    // Avoids dividing by zero for points level with the camera. Points behind it keep their
    // negative w, so their pixels come out mirrored and only the negative z tells them apart.
    float w = std::abs(clip.w) < math::kEpsilon ? math::kEpsilon : clip.w;
    Vec2 ndc = Vec2(clip) / w;
    Vec2 pixels = (ndc + 1.0f) * 0.5f * Vec2(PixelWidth(), PixelHeight());
    const Transform& t = GetTransform();
    return {pixels, glm::dot(world - t.Position(), t.Forward())};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Ray ray = ScreenPointToRay(Vec2(screen));
    // The ray's direction is not the forward axis off-centre: scale to reach depth z.
    float along = glm::dot(ray.direction, GetTransform().Forward());
    // The ray starts on the near plane, so the depth already covered is subtracted. With near 0.3
    // and z 10, 9.7 remains; where along is 0.5, the ray travels 19.4.
    float fromNear =
        screen.z - glm::dot(ray.origin - GetTransform().Position(), GetTransform().Forward());
    return ray.origin + ray.direction * (fromNear / std::max(along, math::kEpsilon));
}

}  // namespace engine
