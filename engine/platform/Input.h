#pragma once
// Input: the pointers (the mouse or each finger on a touch screen), the primary pointer (the mouse
// or the first finger down) and a few keys for desktop play.
//
// How to use: read Input::PointerPosition() / PointerDown() / PointerPressedThisFrame() from any
// behaviour. Positions are pixels of the drawable area with the origin at the LOWER left, the
// same space as Camera::ScreenPointToRay. The window feeds the state before each frame; tests
// inject it with SetPointer / SetKey. "This frame" edges last until the end of the frame in
// which they were fed, so a state injected between frames is seen by exactly the next frame.
// Every new Runtime starts with a released pointer and no keys down.
//
// Multi-touch: each finger is its own Pointer with an id of its own (1 or more; the platform
// never gives a lifted finger's id to a new one). The first finger down also
// drives the primary pointer until it lifts. Screen controls take every pointer apart
// (EventSystem); game code that needs only one finger reads the primary pointer.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Back is a phone's back key (Android's, or a keyboard's "AC Back").
enum class Key { Escape, Up, Down, Left, Right, W, A, S, D, P, Back, Count };

// One pointer as of this frame: "pressed" and "released" are its edges since the last frame
// ended, as for the primary pointer.
struct Pointer {
    int id = 0;
    Vec2 position{0};
    bool down = false;
    bool pressed = false;
    bool released = false;
};

class Input {
public:
    // The id of the mouse among Pointers().
    static constexpr int kMousePointer = 0;

    // Every finger held or lifted this frame, in the order they went down; with no finger on the
    // screen, the mouse (id kMousePointer) when it is held or has an edge. Empty otherwise.
    static std::vector<Pointer> Pointers();

    static Vec2 PointerPosition();
    // Held this frame.
    static bool PointerDown();
    // Went down (or up) at least once since the last frame ended. A tap shorter than a frame
    // reports both while PointerDown() stays false.
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();

    static bool KeyDown(Key key);
    static bool KeyPressedThisFrame(Key key);

    // Feeding the state (the platform layer and tests). Moves the pointer and sets whether it is
    // held; a change of the held state records the matching edge.
    static void SetPointer(Vec2 position, bool down);
    static void SetKey(Key key, bool down);
    // A finger `id` (1 or more) at `position`: down when it touches the screen, lifted
    // otherwise. A lift of a finger that is not down changes nothing.
    static void SetTouch(int id, Vec2 position, bool down);

    // While scripted, the platform layer leaves the pointer alone: a replayed recording feeds it
    // through SetPointer instead. Reset ends it.
    static void SetPointerScripted(bool scripted);
    static bool PointerScripted();

    // Clears the edges; the frame loop calls it at the end of every frame.
    static void EndFrame();
    // Released pointer at (0, 0), no keys, no edges.
    static void Reset();
};

}  // namespace engine
