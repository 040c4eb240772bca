#pragma once
// EventSystem: routes the primary pointer to screen controls at the start of every frame, right
// after input is polled and before any behaviour runs (headless too).
//
// A press goes to the topmost control under the pointer that catches touches: a Graphic with
// "_raycastTarget", not below a CanvasGroup that lets touches through. Overlay canvases come
// first, those with a higher sort order on top; only where no overlay control is under the
// pointer, the nearest world-space canvas hit by its WorldCamera's ray through the pointer
// takes it (3D objects in front of a panel do not shield it). Overlays with a sort order below 0
// are backdrops: they come last, under the world-space panels, so a full-screen control such as
// the camp's stick leaves the panels' buttons reachable. Within a canvas, later siblings
// lie over earlier ones and children over their parents. The press, the drags that follow and the
// release go to the pointer handlers of that control (PointerEvents.h); a release over the same
// control is a click. A tap shorter than a frame is a press and a release in the same frame.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem final : public System {
public:
    // Before every other system's BeginFrame.
    static constexpr int kOrder = -1000;
    int Order() const override { return kOrder; }
    void BeginFrame() override;

    // Whether the pointer is over a control that catches touches now: a tap there is meant for
    // the control, not for the play field.
    static bool IsPointerOverControl();
    // The topmost control catching touches at `pixels` (screen, lower-left origin); null when
    // there is none.
    static Graphic* ControlAt(Vec2 pixels);

private:
    bool _held = false;
    Vec2 _pressPosition{0};
    Vec2 _lastPosition{0};
    Ref<IPointerUpHandler> _upTarget;
    Ref<IPointerClickHandler> _clickTarget;
    Ref<IDragHandler> _dragTarget;

    void Press(Vec2 position);
    void Drag(Vec2 position);
    void Release(Vec2 position);
};

}  // namespace engine
