#pragma once
// The pointer interfaces a component implements to take touches from the EventSystem. The
// system sends each event to the first enabled component implementing that interface on the
// touched control's object or, failing that, on its nearest ancestor.
//
//   down   the pointer went down on the control
//   drag   the pointer moved while held, after going down on the control (wherever it is now)
//   up     the pointer went up, after going down on the control (wherever it is now)
//   click  the pointer went up over the same control it went down on
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position{0};       // screen pixels, origin at the lower left
    Vec2 pressPosition{0};  // where the pointer went down
    Vec2 delta{0};          // movement since the last event of this press
    int pointerId = 0;      // which pointer (Input::Pointers()): one per finger, 0 the mouse
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
