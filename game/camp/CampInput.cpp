/*
 * Picks one source per call, the touched stick or else the keys, and never adds the two together.
 */
#include "game/camp/CampInput.h"

#include "engine/platform/Input.h"

namespace {

float Axis(engine::Key negative, engine::Key negativeAlt, engine::Key positive,
           engine::Key positiveAlt) {
    const bool down = engine::Input::KeyDown(negative) || engine::Input::KeyDown(negativeAlt);
    const bool up = engine::Input::KeyDown(positive) || engine::Input::KeyDown(positiveAlt);
    // Opposite keys cancel out (1 - 1 = 0), and two keys for the same direction count once.
    return static_cast<float>(up) - static_cast<float>(down);
}

}  // namespace

engine::Vec2 CampInput::KeyDirection() {
    using engine::Key;
    // Two axes held together give (1, 1), which is longer than 1.
    return {Axis(Key::Left, Key::A, Key::Right, Key::D), Axis(Key::Down, Key::S, Key::Up, Key::W)};
}

engine::Vec2 CampInput::StickDirection(const engine::FloatingJoystick* joystick) {
    if (joystick && joystick->IsTouched())
        return joystick->Direction();
    return KeyDirection();
}
