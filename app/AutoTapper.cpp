#include "app/AutoTapper.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// The buttons that move a raid on, in the order they are taken when several show: the ring of a
// tutorial highlight, which presses the control it points at (the start button stays reachable
// beside it), the close button of a start menu window the tutorial has opened; then start a
// raid, claim a win, retry after a loss.
constexpr std::array<std::string_view, 5> kHandlers = {"::InsideClick", "::OnClose_BtnClick",
                                                       "::OnStart_BtnClick", "::OnClaim_BtnClick",
                                                       "::OnLose_BtnClick"};

// The rank of the button among kHandlers, or kHandlers.size() when it moves nothing on.
size_t Rank(const engine::Button& button) {
    size_t rank = kHandlers.size();
    for (const engine::ButtonBinding& binding : button.Bindings()) {
        for (size_t i = 0; i < kHandlers.size(); ++i) {
            if (binding.method.ends_with(kHandlers[i]))
                rank = std::min(rank, i);
        }
    }
    return rank;
}

// Where a finger would press the button, if the button is there to be pressed.
bool TouchPoint(const engine::Button& button, engine::Vec2& point) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable())
        return false;
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect)
        return false;
    point = rect->ScreenRect().Center();
    const engine::Graphic* control = engine::EventSystem::ControlAt(point);
    return control && control->GetTransform().IsChildOf(button.GetTransform());
}

engine::Button* ShownButton(engine::Vec2& point) {
    engine::Button* best = nullptr;
    size_t bestRank = kHandlers.size();
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
        engine::Vec2 at{0};
        const size_t rank = Rank(*button);
        if (rank < bestRank && TouchPoint(*button, at)) {
            best = button;
            bestRank = rank;
            point = at;
        }
    }
    return best;
}

}  // namespace

void AutoTapper::Reset() {
    _button.Reset();
    _waited = 0;
    _pressed = false;
}

bool AutoTapper::Update(AutoFinger& finger, float frameSeconds) {
    engine::Vec2 point{0};
    engine::Button* button = _pressed ? nullptr : ShownButton(point);
    return Press(finger, frameSeconds, button, point);
}

bool AutoTapper::CanTap(const engine::Button& button) {
    engine::Vec2 point{0};
    return TouchPoint(button, point);
}

bool AutoTapper::Tap(AutoFinger& finger, float frameSeconds, engine::Button& button) {
    engine::Vec2 point{0};
    const bool shown = !_pressed && TouchPoint(button, point);
    return Press(finger, frameSeconds, shown ? &button : nullptr, point);
}

bool AutoTapper::Press(AutoFinger& finger, float frameSeconds, engine::Button* button,
                       engine::Vec2 point) {
    if (_pressed) {
        // The press went down last frame: lift it over the same spot.
        finger.down = false;
        Reset();
        return true;
    }
    if (!button) {
        Reset();
        return false;
    }
    if (_button.Get() != button) {
        _button = button;
        _waited = 0;
    }
    finger.down = false;
    _waited += frameSeconds;
    if (_waited < kReactionSeconds)
        return true;
    finger.position = point;
    finger.down = true;
    _pressed = true;
    return true;
}
