#pragma once
// EventSystem: routes the primary pointer to screen controls at the start of every frame, right
// after input is polled and before any behaviour runs (headless too).
//
// Every pointer (the mouse, or each finger of a multi-touch screen) is routed on its own: its
// press, drags and release go to the control it went down on, whatever the other fingers do,
// so two fingers hold two controls at once. A press goes to the topmost control under the pointer
// that catches touches: a Graphic with
// "_raycastTarget", not below a CanvasGroup that lets touches through. Overlay canvases come
// first, those with a higher sort order on top; only where no overlay control is under the
// pointer, the nearest world-space canvas hit by its WorldCamera's ray through the pointer
// takes it (3D objects in front of a panel do not shield it). Overlays with a sort order below 0
// are backdrops: they come last, under the world-space panels, so a full-screen control such as
// the camp's stick leaves the panels' buttons reachable. Within a canvas, later siblings
// lie over earlier ones and children over their parents. The press, the drags that follow and the
// release go to the pointer handlers of that control (PointerEvents.h); a release over the same
// control is a click. A tap shorter than a frame is a press and a release in the same frame.
#include <map>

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
    // One held pointer and the handlers of the control it went down on.
    struct Press {
        int pointerId = 0;
        Vec2 pressPosition{0};
        Vec2 lastPosition{0};
        Ref<IPointerUpHandler> upTarget;
        Ref<IPointerClickHandler> clickTarget;
        Ref<IDragHandler> dragTarget;
    };
    // By pointer id, so thousands of fingers (a recording may hold them) route in linear time; a
    // press stays in place while handlers start or end others.
    std::map<int, Press> _presses;

    void Route(int pointerId, Vec2 position, bool down, bool pressed, bool released);
    void BeginPress(int pointerId, Vec2 position);
    static void Drag(Press& press, Vec2 position);
    void Release(int pointerId, Vec2 position);
    Press* Held(int pointerId);
};

}  // namespace engine
