#pragma once
// TwinSticks: the hero's two floating sticks, read into Joystick's InputMoveAxes and
// InputRotateAxes every frame. The left half of the screen moves, the right half spins (circle
// the finger); each stick holds its own finger, so both work at once. On a desktop W A S D move
// and the Left / Right arrow keys spin (the mouse works the sticks as one finger). Outside the
// raid's `game` state both axes read zero and the sticks let go of their fingers and hide.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"

class TwinSticks : public engine::Behaviour {
    ENGINE_COMPONENT(TwinSticks)
public:
    // How fast a held arrow key turns the spin stick round, in degrees per second.
    static constexpr float kKeySpinSpeed = 540;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_moveStick", _moveStick);
        v("_rotateStick", _rotateStick);
    }

    // WASD as a stick: unit length when any key is held, (0, 0) otherwise.
    static engine::Vec2 KeyMove();

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::FloatingJoystick> _moveStick;
    engine::Ref<engine::FloatingJoystick> _rotateStick;
    float _keySpinAngle = 0;  // degrees, of the spin stick the arrow keys turn

    static void Clear();
    engine::Vec2 Move() const;
    engine::Vec2 Rotate();
};
