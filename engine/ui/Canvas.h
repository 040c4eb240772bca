#pragma once
// The screen-control module: canvases, rectangles, images, labels, buttons, canvas groups, a
// horizontal layout group with a size fitter, pointer routing and the floating stick.
//
// How to use: a Canvas on a root object (with a RectTransform) holds the controls; each control
// is a child object with a RectTransform and a UIImage or Text, and a Button, FloatingJoystick
// or any component implementing the pointer handler interfaces (PointerEvents.h) to react to
// touches. The EventSystem routes the primary pointer to the topmost control under it at the
// start of every frame, headless too; EventSystem::IsPointerOverControl() tells a tap on the
// play field from a tap on a control. The canvases are drawn after the 3D frame when a window
// is open. Bind button handlers by name with ENGINE_HANDLER (ButtonHandlers.h).
//
// Canvas: the root of a tree of controls.
//   overlay      drawn over the screen; canvas units are reference pixels of a 1080 x 1920
//                layout, scaled to the screen by ScaleFactor(): `_matchWidthOrHeight` 0 follows
//                the width, 1 the height, values between blend the two (logarithmically).
//   world space  a flat rectangle in the world: its own RectTransform gives the size (canvas
//                units) and the pivot, its Transform places, turns and scales it. World-space
//                controls are drawn with depth and take touches through the canvas's
//                WorldCamera, from either side.
// Canvases with a higher `_sortOrder` are drawn over (and take touches before) lower ones; among
// equal orders the one created later is on top. An overlay with a sort order below 0 still draws
// over the 3D frame but takes touches only where no world-space panel does (EventSystem.h). A
// Canvas below another canvas is part of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    // A canvas on an object, enabled or not, decides which canvases below it are roots.
    Canvas() { InvalidateRoots(); }
    ~Canvas() override { InvalidateRoots(); }
    enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 size) { _referenceResolution = size; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // Screen pixels per canvas unit: 1 for world space.
    float ScaleFactor() const;
    // Pixels per reference pixel for a screen of `screen` pixels: 2^lerp(log2(w / refW),
    // log2(h / refH), match). A reference size below 1 counts as 1.
    static float ScaleFactor(Vec2 screen, Vec2 reference, float match);
    // The whole screen as a frame with `scale` pixels per unit.
    static RectFrame ScreenFrame(float scale);
    // The canvas's own rectangle: the screen for an overlay, its RectTransform's size and pivot
    // in its own plane for world space.
    RectFrame RootFrame() const;

    // The camera a world-space canvas is touched through; null when unset, and then the
    // canvas takes no touches.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    // Live root canvases (not below another canvas) in drawing order: lowest sort order first.
    // Valid until a canvas is enabled or disabled. Kept from call to call until a canvas comes,
    // goes or changes order, or the hierarchy changes.
    static const std::vector<Canvas*>& Roots();

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LiveList<Canvas>;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortOrder = 0;
    Vec2 _referenceResolution{kReferenceWidth, kReferenceHeight};
    float _matchWidthOrHeight = 0;
    uint64_t _sequence = 0;  // creation order, for equal sort orders
    size_t _liveSlot = LiveList<Canvas>::kNone;
    Ref<Camera> _worldCamera;

    static LiveList<Canvas>& Live();
    static void InvalidateRoots();
};

}  // namespace engine
