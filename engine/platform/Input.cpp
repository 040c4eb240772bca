/*
 * Keeps the pointer, finger and key state in one shared gState that the Set functions write and
 * the others read. A setter compares the new held flag with the old one and latches an edge when
 * it changes; edges pile up until EndFrame clears them. SetTouch also passes the driving finger on
 * to SetPointer. InputSystem resets the state when it is constructed and ends each frame.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <unordered_map>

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
    std::vector<Pointer> touches;                // fingers, in the order they went down
    std::unordered_map<int, size_t> touchIndex;  // finger id to its place in `touches`
    int primaryTouch = 0;                        // the finger driving the primary pointer, or 0
};

State gState;

// Values out of range map to slot 0, which keeps array access in bounds. Slot 0 is a real key, so
// callers rule out Key::Count themselves.
size_t IndexOf(Key key) {
    auto index = static_cast<size_t>(key);
    return index < kKeyCount ? index : 0;
}

// Clears per-frame edges after everything else in the frame has read them, and gives every run a
// clean start.
class InputSystem final : public System {
public:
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

std::vector<Pointer> Input::Pointers() {
    // Listed fingers hide the mouse entry, because the primary pointer then follows a finger and
    // would appear twice.
    if (!gState.touches.empty())
        return gState.touches;
    if (!gState.down && !gState.pressed && !gState.released)
        return {};
    return {Pointer{kMousePointer, gState.pointer, gState.down, gState.pressed, gState.released}};
}

bool Input::KeyDown(Key key) {
    return key != Key::Count && gState.keyDown[IndexOf(key)];
}

bool Input::KeyPressedThisFrame(Key key) {
    return key != Key::Count && gState.keyPressed[IndexOf(key)];
}

// Down and up within one frame leave both edges set and `down` false.
void Input::SetPointer(Vec2 position, bool down) {
    gState.pointer = position;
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

void Input::SetTouch(int id, Vec2 position, bool down) {
    // Id 0 is the mouse and also means no driving finger in `primaryTouch`, so it cannot name a
    // finger.
    if (id <= kMousePointer)
        return;
    // Found by index: a recording may touch with thousands of fingers in one frame.
    auto [at, added] = gState.touchIndex.try_emplace(id, gState.touches.size());
    if (added) {
        // try_emplace has already added an index for a finger that will not be stored; left in, it
        // would point past the end of `touches`.
        if (!down) {
            gState.touchIndex.erase(at);
            return;
        }
        // Stored as not down, so the comparison below sees the change and sets `pressed`.
        gState.touches.push_back(Pointer{id, position, false, false, false});
    }
    Pointer* it = &gState.touches[at->second];
    const bool wentDown = down && !it->down;
    if (wentDown)
        it->pressed = true;
    if (!down && it->down)
        it->released = true;
    it->position = position;
    it->down = down;
    // Only a finger that comes down while none drives the primary pointer takes it over.
    if (gState.primaryTouch == 0 && wentDown)
        gState.primaryTouch = id;
    if (gState.primaryTouch == id) {
        // Runs before the finger is let go as primary, so its lift still gives the primary pointer
        // a released edge.
        SetPointer(position, down);
        if (!down)
            gState.primaryTouch = 0;
    }
}

void Input::EndFrame() {
    // Lifted fingers stay listed until now so that Pointers can report their release. Removing
    // them shifts the others, so the index is rebuilt.
    std::erase_if(gState.touches, [](const Pointer& p) { return !p.down; });
    gState.touchIndex.clear();
    for (size_t i = 0; i < gState.touches.size(); ++i)
        gState.touchIndex.emplace(gState.touches[i].id, i);
    for (Pointer& p : gState.touches)
        p.pressed = p.released = false;
    gState.pressed = false;
    gState.released = false;
    gState.keyPressed.fill(false);
}

void Input::Reset() {
    gState = State{};
}

}  // namespace engine
