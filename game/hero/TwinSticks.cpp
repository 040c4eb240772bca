#include "game/hero/TwinSticks.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/core/Game.h"
#include "game/helicopter/Joystick.h"

namespace {

bool Playing() {
    const Game* game = Game::Instance();
    return game && game->GameState() == Game::State::game;
}

float KeyAxis(engine::Key negative, engine::Key positive) {
    return static_cast<float>(engine::Input::KeyDown(positive)) -
           static_cast<float>(engine::Input::KeyDown(negative));
}

}  // namespace

engine::Vec2 TwinSticks::KeyMove() {
    const engine::Vec2 keys{KeyAxis(engine::Key::A, engine::Key::D),
                            KeyAxis(engine::Key::S, engine::Key::W)};
    const float length = glm::length(keys);
    return length > 0 ? keys / length : engine::Vec2(0);
}

void TwinSticks::Update() {
    const bool playing = Playing();
    // A finger still held when the raid ends lets go of its stick, which hides with it.
    for (engine::FloatingJoystick* stick : {_moveStick.Get(), _rotateStick.Get()}) {
        if (stick)
            stick->SetEnabled(playing);
    }
    if (!playing) {
        Clear();
        return;
    }
    Joystick::SetInputMoveAxes(Move());
    Joystick::SetInputRotateAxes(Rotate());
}

void TwinSticks::OnDisable() {
    Clear();
}

void TwinSticks::Clear() {
    Joystick::SetInputMoveAxes(engine::Vec2(0));
    Joystick::SetInputRotateAxes(engine::Vec2(0));
}

engine::Vec2 TwinSticks::Move() const {
    const engine::FloatingJoystick* stick = _moveStick.Get();
    if (stick && stick->IsTouched())
        return stick->Direction();
    return KeyMove();
}

// A held arrow key walks a full-length spin stick round the circle, as a circling finger would:
// Right clockwise seen from above (the hero turns from +Z towards +X), Left the other way.
engine::Vec2 TwinSticks::Rotate() {
    const engine::FloatingJoystick* stick = _rotateStick.Get();
    if (stick && stick->IsTouched())
        return stick->Direction();
    const float turn = KeyAxis(engine::Key::Left, engine::Key::Right);
    if (turn == 0)
        return engine::Vec2(0);
    _keySpinAngle =
        std::fmod(_keySpinAngle + turn * kKeySpinSpeed * engine::Time::DeltaTime(), 360.0f);
    const float radians = glm::radians(_keySpinAngle);
    return {std::sin(radians), std::cos(radians)};
}
