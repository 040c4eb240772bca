#pragma once
// Camera: a perspective view of the scene, drawn to the screen or into a RenderTexture.
//
// The camera looks along its object's +Z with +Y up. Screen points are pixels of what it draws
// on (the screen, or its target texture) with the origin at the LOWER left; Input reports the
// pointer in the same space, so Camera::Main()->ScreenPointToRay(Input::PointerPosition())
// is the ray under the finger.
//
// Content fields: "_fieldOfView" (vertical, degrees, default 60), "_nearClipPlane" (0.3),
// "_farClipPlane" (1000), "_backgroundColor" (the clear colour, a soft sky), "_targetWidth" and
// "_targetHeight" (pixels; both above 0 give the camera its own created target texture).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/Palette.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    void Fields(FieldVisitor& v) override {
        v("_fieldOfView", _fieldOfView);
        v("_nearClipPlane", _nearClipPlane);
        v("_farClipPlane", _farClipPlane);
        v("_backgroundColor", _backgroundColor);
        v("_targetWidth", _targetWidth);
        v("_targetHeight", _targetHeight);
    }

    // An enabled camera tagged "MainCamera" on an active object (which one, when several are, is
    // not defined); null when there is none.
    static Camera* Main();
    // Enabled cameras on active objects, in no set order.
    static const std::vector<Camera*>& AllCameras() { return LiveCameras().Items(); }

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    // Null: the camera draws to the screen. The camera keeps the texture alive.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    // Size of what the camera draws on: its target texture, else the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // OpenGL conventions: the view looks down -Z (the world's +Z is flipped), clip depth -1..1.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(const Vec2& pixels) const;
    // x, y: pixels (lower-left origin); z: distance in front of the camera along its forward
    // axis, in world units (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The inverse: the world point at pixels (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

protected:
    void Awake() override;
    void OnEnable() override { LiveCameras().Add(*this); }
    void OnDisable() override { LiveCameras().Remove(*this); }

private:
    friend class LiveList<Camera>;

    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    Color _backgroundColor = palette::kSky;
    int _targetWidth = 0;
    int _targetHeight = 0;
    std::shared_ptr<RenderTexture> _target;
    size_t _liveSlot = LiveList<Camera>::kNone;

    // Projection times view, kept while nothing it is made of changes: screen points of many
    // objects a frame each need it.
    struct ClipKey {
        uint32_t worldVersion = 0;
        int width = 0;
        int height = 0;
        float fieldOfView = 0;
        float nearClipPlane = 0;
        float farClipPlane = 0;
        bool operator==(const ClipKey&) const = default;
    };
    mutable ClipKey _clipKey;
    mutable bool _clipKnown = false;
    mutable Mat4 _worldToClip{1};

    static LiveList<Camera>& LiveCameras();
    Vec3 ViewportToWorld(const Vec2& pixels, float ndcDepth) const;
    const Mat4& WorldToClip() const;
};

}  // namespace engine
