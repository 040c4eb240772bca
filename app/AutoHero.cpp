#include "app/AutoHero.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/enemies/Enemy.h"
#include "game/hero/Player.h"

namespace {

constexpr int kMoveFinger = 1001;
constexpr int kSpinFinger = 1002;
// Walk beside the column, not into it, and stop short of a spot already reached.
constexpr engine::Vec3 kBesideColumn{2, 0, 1.5f};
constexpr float kNear = 0.6f;

engine::Vec2 MoveBase() {
    return {engine::Screen::Width() * 0.25f, engine::Screen::Height() * 0.3f};
}

engine::Vec2 SpinBase() {
    return {engine::Screen::Width() * 0.75f, engine::Screen::Height() * 0.3f};
}

}  // namespace

bool AutoHero::Update() {
    const Player* hero = Player::Instance();
    const Game* game = Game::Instance();
    if (!hero) {
        Lift();
        return false;
    }
    // Still true with the fingers up: it is a hero level, and Autoplay hands the frame to the
    // gunner only on false.
    if (!hero->Alive() || !game || game->GameState() != Game::State::game) {
        Lift();
        return true;
    }
    if (!_down) {
        // The first frame only puts the fingers down: each stick centres under its finger.
        engine::Input::SetTouch(kMoveFinger, MoveBase(), true);
        engine::Input::SetTouch(kSpinFinger, SpinBase(), true);
        _down = true;
        return true;
    }
    engine::Vec3 toGoal = Goal(hero->Position()) - hero->Position();
    toGoal.y = 0;
    const float distance = engine::math::Magnitude(toGoal);
    // Goal returns the hero's own position when there is nothing to guard, so the distance can be
    // 0; the kNear test also keeps that from being a divisor.
    const engine::Vec2 walk =
        distance < kNear ? engine::Vec2(0) : engine::Vec2(toGoal.x, toGoal.z) / distance;
    engine::Input::SetTouch(kMoveFinger, MoveBase() + walk * kReach, true);
    // At 24 degrees a frame the finger closes its circle in 15 frames, and fmod keeps the angle
    // below 360.
    _spinAngle = std::fmod(_spinAngle + kSpinPerFrame, 360.0f);
    const float r = glm::radians(_spinAngle);
    engine::Input::SetTouch(kSpinFinger,
                            SpinBase() + engine::Vec2(std::sin(r), std::cos(r)) * kReach, true);
    return true;
}

void AutoHero::Lift() {
    if (!_down)
        return;
    engine::Input::SetTouch(kMoveFinger, MoveBase(), false);
    engine::Input::SetTouch(kSpinFinger, SpinBase(), false);
    _down = false;
}

// The column's guard: the living enemy nearest to the collectors' centre, if one is close to
// it, else the spot beside that centre.
engine::Vec3 AutoHero::Goal(engine::Vec3 hero) {
    const GameBalance* balance = GameBalance::Instance();
    if (!balance)
        return hero;
    const std::vector<Collector*> column = balance->AliveCivilians();
    if (column.empty())
        return hero;
    engine::Vec3 centre{0};
    for (const Collector* collector : column)
        centre += collector->GetTransform().Position();
    centre /= static_cast<float>(column.size());
    // Serves as both limit and running minimum: an enemy 9 or more away is not picked, and of two
    // at 7 and 5 the one at 5 wins.
    float best = kEngageDistance;
    const Enemy* nearest = nullptr;
    for (const Enemy* enemy : balance->AliveEnemies()) {
        const float d = engine::math::Distance(enemy->GetTransform().Position(), centre);
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest ? nearest->GetTransform().Position() : centre + kBesideColumn;
}
