/*
 * Keeps the pointer and key state in one global that the static Input functions read and write.
 * Feeding calls compare the new held state with the old one and latch an edge on a change; edges
 * stay set until the registered system's EndFrame clears them, while held states persist.
 */
#include "engine/platform/Input.h"

#include <array>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

struct State {
    Vec2 pointer{0};
    bool down = false;
    bool pressed = false;
    bool released = false;
    bool scripted = false;
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyPressed{};
};

State gState;

// Key::Count would fall back to slot 0, which is Escape, so callers reject it before indexing.
size_t IndexOf(Key key) {
    auto index = static_cast<size_t>(key);
    return index < kKeyCount ? index : 0;
}

// Clears per-frame edges after everything else in the frame has read them, and gives every run a
// clean start.
class InputSystem final : public System {
public:
    // The state outlives any single run, so constructing the system is what resets it.
    InputSystem() { Input::Reset(); }
    void EndFrame() override { Input::EndFrame(); }
};

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<InputSystem>()); });

}  // namespace

Vec2 Input::PointerPosition() {
    return gState.pointer;
}
bool Input::PointerDown() {
    return gState.down;
}
bool Input::PointerPressedThisFrame() {
    return gState.pressed;
}
bool Input::PointerReleasedThisFrame() {
    return gState.released;
}

bool Input::KeyDown(Key key) {
    return key != Key::Count && gState.keyDown[IndexOf(key)];
}

bool Input::KeyPressedThisFrame(Key key) {
    return key != Key::Count && gState.keyPressed[IndexOf(key)];
}

void Input::SetPointer(Vec2 position, bool down) {
    gState.pointer = position;
    // Compared before `down` is overwritten; feeding the same held state again records no second
    // press.
    if (down && !gState.down)
        gState.pressed = true;
    if (!down && gState.down)
        gState.released = true;
    gState.down = down;
}

void Input::SetPointerScripted(bool scripted) {
    gState.scripted = scripted;
}

bool Input::PointerScripted() {
    return gState.scripted;
}

void Input::SetKey(Key key, bool down) {
    if (key == Key::Count)
        return;
    size_t i = IndexOf(key);
    if (down && !gState.keyDown[i])
        gState.keyPressed[i] = true;
    gState.keyDown[i] = down;
}

void Input::EndFrame() {
    gState.pressed = false;
    gState.released = false;
    gState.keyPressed.fill(false);
}

void Input::Reset() {
    gState = State{};
}

}  // namespace engine
