#pragma once
// Hero test fixture: a raid in `game` state, one physics step per frame (0.02 s), and heroes
// built in code (a free body with no gravity) or from the shipped template.
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/helicopter/Joystick.h"
#include "game/hero/Player.h"
#include "game/hero/PlayerController.h"
#include "tests/support/TestWorld.h"

class HeroWorld : public TestWorld {
protected:
    static constexpr float kStep = 0.02f;

    HeroWorld() {
        engine::GameObject::Create("Game Balance").AddComponent<GameBalance>();
        game.StartGame();
    }
    ~HeroWorld() override {
        Joystick::SetInputMoveAxes(engine::Vec2(0));
        Joystick::SetInputRotateAxes(engine::Vec2(0));
    }

    // Frames of exactly one physics step each. A behaviour takes part in the physics steps from
    // the frame after the one it started in.
    void Steps(int steps) { runtime.Step(steps, kStep); }

    engine::GameObject& CodeHero() {
        engine::GameObject& go = engine::GameObject::Create("Hero");
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        go.AddComponent<Player>();
        go.AddComponent<PlayerController>();
        Steps(1);  // physics steps reach a behaviour once it has started
        return go;
    }
    engine::GameObject& ShippedHero(engine::Vec3 at = engine::Vec3(0)) {
        return engine::Instantiate(*engine::Resources::Load("Prefabs/Hero"), at,
                                   engine::math::Identity());
    }
    static float Yaw(const engine::GameObject& go) {
        return engine::math::EulerAngles(go.GetTransform().Rotation()).y;
    }

    Game& game = engine::GameObject::Create("Game").AddComponent<Game>();
};
