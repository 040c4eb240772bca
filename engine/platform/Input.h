#pragma once
// Input: the primary pointer (mouse or first touch) and a few keys for desktop play.
//
// How to use: read Input::PointerPosition() / PointerDown() / PointerPressedThisFrame() from any
// behaviour. Positions are pixels of the drawable area with the origin at the LOWER left, the
// same space as Camera::ScreenPointToRay. The window feeds the state before each frame; tests
// inject it with SetPointer / SetKey. "This frame" edges last until the end of the frame in
// which they were fed, so a state injected between frames is seen by exactly the next frame.
// Every new Runtime starts with a released pointer and no keys down.
#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape, Up, Down, Left, Right, W, A, S, D, Count };

class Input {
public:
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
