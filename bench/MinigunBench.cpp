// One raid frame of level_01 with the minigun firing continuously: the finger held on the aiming
// surface (spin, shots, reloads, the HUD following) and 500 bullets in flight, each casting its
// ray along the stretch it flew that frame. Bullets handed back are fired again at once, half
// towards the ground around the column (they strike and leave impacts), half over the level
// (they fly their full two seconds), so the count in flight stays at 500. Headless, as the game
// runs without a window; every run measures the same frames after a warm-up.
//
//   build/<dir>/MinigunBench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/ContentSceneSource.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "game/helicopter/Helicopter.h"
#include "game/helicopter/MinigunBullet.h"
#include "game/ui/raid/UIController.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kBulletsInFlight = 500;
constexpr int kWarmUpFrames = 150;  // the column sets off, the gun spins up, the flight fills
constexpr int kMeasuredFrames = 600;
const engine::Vec2 kFinger{270, 420};

class FiringRaid {
public:
    FiringRaid() {
        engine::Prefs::Install(nullptr);
        engine::Random::Seed(3);
        engine::Screen::SetSize(540, 960);
        std::string error;
        auto source = engine::ContentSceneSource::FromBuildFile(error);
        if (!source)
            Fail(error);
        _runtime.SetSceneSource(std::move(source));
        if (!_runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("level_01"), error))
            Fail(error);
        _bullet = engine::Resources::Load("Prefabs/Minigun Bullet");
        Frame();
        if (!_bullet || !UIController::Instance() || !Helicopter::Instance())
            Fail("no raid screens, helicopter or bullet template");
        UIController::Instance()->OnStart_BtnClick();
        _flight.resize(kBulletsInFlight);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
    }

    void Frame() {
        engine::Input::SetPointer(kFinger, true);
        KeepFlightFull();
        _runtime.Frame(kFrame);
    }

    int InFlight() const {
        int count = 0;
        for (const auto& bullet : _flight) {
            const engine::GameObject* object = bullet.Get();
            const MinigunBullet* b = object ? object->GetComponent<MinigunBullet>() : nullptr;
            count += b && b->Active();
        }
        return count;
    }

private:
    engine::Runtime _runtime;
    engine::GameObject* _bullet = nullptr;
    std::vector<engine::Ref<engine::GameObject>> _flight;
    unsigned _fired = 0;

    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "level_01: %s\n", why.c_str());
        std::abort();
    }

    void KeepFlightFull() {
        if (_flight.empty())
            return;
        const Vec3 muzzle = Helicopter::Instance()->GetTransform().Position();
        for (auto& slot : _flight) {
            const engine::GameObject* object = slot.Get();
            const MinigunBullet* b = object ? object->GetComponent<MinigunBullet>() : nullptr;
            if (b && b->Active())
                continue;
            const bool low = ++_fired % 2 == 0;
            const Vec3 target = low ? Helicopter::Instance()->TargetPosition() +
                                          Vec3(engine::Random::Range(-8.0f, 8.0f), 0,
                                               engine::Random::Range(-8.0f, 8.0f))
                                    : muzzle + Vec3(engine::Random::Range(-40.0f, 40.0f), 15,
                                                    engine::Random::Range(20.0f, 60.0f));
            slot = &engine::ObjectPool::Spawn(
                *_bullet, muzzle, engine::math::LookRotation(target - muzzle, engine::math::kUp));
        }
    }
};

// One iteration is one frame.
void BM_FiringRaidFrame(benchmark::State& state) {
    FiringRaid raid;
    for (auto _ : state)
        raid.Frame();
    state.counters["in_flight"] = raid.InFlight();
}

}  // namespace

BENCHMARK(BM_FiringRaidFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK_MAIN();
