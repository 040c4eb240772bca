/*
 * Times the use of each stick while the raid runs and shows the hint until both times are long
 * enough.
 */
#include "game/hero/TwinSticksHint.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Game.h"
#include "game/helicopter/Joystick.h"

bool TwinSticksHint::Done() {
    return engine::Prefs::GetInt(kDoneKey, 0) != 0;
}

void TwinSticksHint::Update() {
    const Game* game = Game::Instance();
    const bool running = game && game->GameState() == Game::State::game;
    if (Done() || !running) {
        Show(false);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // The two timers are independent, so using both sticks at once fills both in the same half
    // second, and pauses do not reset them.
    if (glm::length(Joystick::InputMoveAxes()) > 0)
        _walked += dt;
    if (glm::length(Joystick::InputRotateAxes()) > 0)
        _spun += dt;
    if (_walked >= kLearntSeconds && _spun >= kLearntSeconds) {
        engine::Prefs::SetInt(kDoneKey, 1);
        Show(false);
        return;
    }
    Show(true);
}

void TwinSticksHint::Show(bool shown) {
    // Touches the object only when its state differs, as Update calls this every frame.
    if (engine::GameObject* hint = _hint.Get(); hint && hint->ActiveSelf() != shown)
        hint->SetActive(shown);
}
