/*
 * Pulses the hand and hides it on the first walking input, which arrives either as the stick's
 * touch event or as a key direction polled each frame. Both ways end in Hide, which also drops the
 * touch subscription.
 */
#include "game/tutorial/CampHandTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Tweens.h"
#include "game/camp/CampInput.h"

void CampHandTutorial::Start() {
    engine::FloatingJoystick* joystick =
        engine::SceneManager::FindObjectOfType<engine::FloatingJoystick>(true);
    _joystick = joystick;
    if (joystick)
        joystick->OnTouch.Subscribe(this, &CampHandTutorial::Joystick_OnTouch);
    // Minus one loops without end; Yoyo plays each second pass backwards, so the scale swings
    // smoothly.
    engine::Tweens::Scale(GetTransform(), engine::Vec3(kPulseScale), kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void CampHandTutorial::Update() {
    if (CampInput::KeyDirection() != engine::Vec2(0))
        Hide();
}

void CampHandTutorial::Joystick_OnTouch() {
    Hide();
}

void CampHandTutorial::Hide() {
    if (engine::FloatingJoystick* joystick = _joystick.Get())
        joystick->OnTouch.Unsubscribe(this, &CampHandTutorial::Joystick_OnTouch);
    GetGameObject().SetActive(false);
}
