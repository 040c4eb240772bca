// Cars, barrels and their blasts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Game.h"
#include "game/world/Barrel.h"
#include "game/world/Barrier.h"
#include "game/world/DestroyableCar.h"
#include "game/world/Explosion.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// A car at `position` with `parts` hinged doors.
std::string Car(const std::string& name, engine::Vec3 position, int parts,
                const std::string& extra = "") {
    // Each door's text opens with a comma because it is appended after the Roof in the children
    // list; with zero parts the string stays empty and the list is still valid JSON.
    std::string doors;
    for (int i = 0; i < parts; ++i) {
        // Even doors go to x = -1, odd ones to x = 1, and each sits 0.5 further along z than the
        // last, so door 3 is at (1, 1, 1.5).
        doors += R"(,{"name": "Door )" + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(i % 2 ? 1.0f : -1.0f) + ", 1, " + std::to_string(i * 0.5f) +
                 R"(], "components": [{"type": "Rigidbody", "fields": {"_mass": 3}},
           {"type": "BoxCollider", "fields": {"_size": [0.1, 0.8, 1]}},
           {"type": "MeshRenderer", "fields": {"_size": [0.1, 0.8, 1]}},
           {"type": "HingeJoint", "fields": {"_axis": [0, 1, 0]}}]})";
    }
    // `extra` is pasted between the DestroyableCar and the Rigidbody, so whatever is passed must
    // be complete components ending in a comma, and they come after the plain DestroyableCar in
    // the component list.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(position.x) + ", " +
           std::to_string(position.y) + ", " + std::to_string(position.z) + R"(],
   "components": [{"type": "DestroyableCar"}, )" +
           extra + R"({"type": "Rigidbody", "fields": {"_isKinematic": true, "_mass": 500}},
     {"type": "BoxCollider", "fields": {"_size": [2, 1, 4], "_center": [0, 0.5, 0]}},
     {"type": "MeshRenderer", "fields": {"_size": [2, 1, 4]}}],
   "children": [{"name": "Roof", "position": [0, 1.2, 0],
     "components": [{"type": "MeshRenderer", "fields": {"_size": [1.8, 0.6, 2]}}]})" +
           doors + "]}";
}

// The capsule's centre is half its height (0.55 of 1.1), so the barrel stands on `position`
// instead of being centred on it.
std::string BarrelObject(const std::string& name, engine::Vec3 position) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(position.x) + ", " +
           std::to_string(position.y) + ", " + std::to_string(position.z) + R"(],
   "components": [{"type": "Barrel"},
     {"type": "CapsuleCollider", "fields": {"_radius": 0.4, "_height": 1.1, "_center": [0, 0.55, 0]}}]})";
}

// `objects` follows a comma, so it must hold at least one object, and callers join several with
// commas themselves.
std::string Scene(const std::string& objects) {
    return R"({"objects": [{"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]}, )" +
           objects + "]}";
}

// The helpers judge a test's outcome by looking at the live scene: spawned gears and kits are
// counted by their clone names, and components are looked up afresh by object name.
class CarTest : public RaidWorld {
protected:
    int LooseGears() {
        // Only scene roots are counted, so a gear still parented under another object would not
        // show up here.
        int count = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            count += root->Name() == "Gear(Clone)";
        return count;
    }
    int Kits() {
        int count = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            count += root->Name() == "Health(Clone)";
        return count;
    }
    // Returns null both when the object is gone and when it lacks the component, which lets the
    // tests check for destruction. A nested object needs its path, as in "Barrier/Car".
    template <class T>
    T* Get(const std::string& name) {
        engine::GameObject* object = runtime.ActiveScene().Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

// Four doors give four hit points, and each hit costs one of both. After the fourth hit nothing is
// left but the car still stands; only the next one, with no part to tear off, blows it up.
TEST_F(CarTest, AFourPartCarLosesAPartAndAGearPerHitAndExplodesAtTheFifth) {
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 4)));
    DestroyableCar* car = Get<DestroyableCar>("Car");
    ASSERT_EQ(car->LeftParts(), 4);
    EXPECT_EQ(car->CurHp(), 4);
    std::vector<float> hits;
    car->OnHit.Subscribe([&](float damage, engine::Vec3) { hits.push_back(damage); });
    StepFrames(1);
    engine::Transform& transform = car->GetTransform();
    for (int hit = 1; hit <= 4; ++hit) {
        car->MinigunHit(1, {0, 0, 1});
        EXPECT_EQ(car->LeftParts(), 4 - hit);
        EXPECT_EQ(LooseGears(), hit);
        StepFrames(3);
        EXPECT_FALSE(car->Exploded());
    }
    // Knocked-off doors are their own roots now, without their hinge.
    StepFrames(1);
    engine::GameObject* door = runtime.ActiveScene().Find("Door 0");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetComponent<engine::HingeJoint>(), nullptr);
    // The car is loaded without any rotation, so an angle away from identity can only come from
    // the reaction to the hits.
    EXPECT_GT(engine::math::Angle(transform.Rotation(), engine::math::Identity()), 0.01f)
        << "shaking";
    car->MinigunHit(1, {0, 0, 1});
    EXPECT_TRUE(car->Exploded());
    EXPECT_EQ(LooseGears(), 5) << "the fifth gear comes with the explosion";
    // The hit that explodes the car is reported too: four knocks and the final one.
    EXPECT_EQ(hits.size(), 5u);
    // `car` must not be used after this step, since the component is removed during it; the check
    // below looks the object up again.
    StepFrames(1);
    EXPECT_EQ(Get<DestroyableCar>("Car"), nullptr) << "the component goes at the frame's end";
}

TEST_F(CarTest, KnocksAndBlastsAreHeard) {
    // With a single door the first hit is only a knock and the second explodes the car. The
    // barrel, 3 units away, is close enough for that blast.
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 1) + "," + BarrelObject("Barrel", {3, 0, 0})));
    DestroyableCar* car = Get<DestroyableCar>("Car");
    StepFrames(1);
    car->MinigunHit(1, {0, 0, 1});
    EXPECT_EQ(audiotest::VoicesOf(DestroyableCar::kHitSound), 1);
    EXPECT_EQ(audiotest::VoicesOf(Explosion::kSound), 0);
    car->MinigunHit(1, {0, 0, 1});
    ASSERT_TRUE(car->Exploded());
    // The car's own explosion sounds within the hit call, before a frame has run; the barrel's
    // needs the next frame.
    EXPECT_EQ(audiotest::VoicesOf(Explosion::kSound), 1);
    StepFrames(1);
    EXPECT_EQ(audiotest::VoicesOf(Explosion::kSound), 2) << "the barrel, set off by the blast";
}

TEST_F(CarTest, TheMaceStripsTheCarButNeverBlowsItUp) {
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 4)));
    DestroyableCar* car = Get<DestroyableCar>("Car");
    StepFrames(1);
    // Seven hits are more than the four doors and the five gears, so the surplus hits show that
    // the gears stop at five and that the hit points stay at 4.
    for (int hit = 0; hit < 7; ++hit) {
        car->MaceHit({1000, 0, 0});
        StepFrames(2);
    }
    EXPECT_EQ(car->LeftParts(), 0);
    EXPECT_EQ(car->CurHp(), 4);
    EXPECT_EQ(LooseGears(), 5);
    EXPECT_FALSE(car->Exploded());
}

// Without parts the car starts with no hit points: the first knock of any kind finds nothing to
// tear off and blows it up.
TEST_F(CarTest, ACarWithoutPartsExplodesAtItsFirstMaceHit) {
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 0)));
    DestroyableCar* car = Get<DestroyableCar>("Car");
    ASSERT_EQ(car->CurHp(), 0);
    StepFrames(1);
    car->MaceHit({100, 0, 0});
    EXPECT_TRUE(car->Exploded());
    // No knock came before to shake gears loose, so all five appear at once with the explosion.
    EXPECT_EQ(LooseGears(), 5) << "every gear it held";
}

TEST_F(CarTest, ManyHitsInOneFrameExplodeTheCarOnceWithOneKit) {
    // `extra` puts a second DestroyableCar on the same object, and only that one has
    // `_spawnHealth` set. It is listed second, hence index 1 below.
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 0, R"({"type": "DestroyableCar", "fields":
        {"_spawnHealth": true}}, )")));
    // The second DestroyableCar on the object carries the kit; use it alone.
    DestroyableCar* car = runtime.ActiveScene().Find("Car")->GetComponents<DestroyableCar>()[1];
    StepFrames(1);
    // No frame runs between the three hits, so the component is still there to receive the last
    // two after the first has exploded it. A single kit shows they are ignored.
    car->MinigunHit(1, {0, 0, 1});
    car->MinigunHit(1, {0, 0, 1});
    car->ExplosionHit(20, {3, 0, 0});
    EXPECT_EQ(Kits(), 1);
    // The count is repeated after a frame to catch a second kit that would only appear later.
    StepFrames(1);
    EXPECT_EQ(Kits(), 1);
}

TEST_F(CarTest, BlastsChainOneFrameApart) {
    // The objects stand in a row at x = 0, 3 and 7. The far barrel outlasts the car's blast and
    // goes with that of the nearer barrel, 4 units from it.
    LoadSceneText(Scene(Car("Car", {0, 0, 0}, 0) + "," + BarrelObject("Barrel", {3, 0, 0}) + "," +
                        BarrelObject("Far Barrel", {7, 0, 0})));
    DestroyableCar* car = Get<DestroyableCar>("Car");
    StepFrames(1);
    car->MinigunHit(1, {0, 0, 1});
    ASSERT_TRUE(car->Exploded());
    // Barrels go at the end of the frame in which they explode.
    StepFrames(1);
    EXPECT_EQ(Get<Barrel>("Barrel"), nullptr) << "the car's blast resolves one frame later";
    EXPECT_NE(Get<Barrel>("Far Barrel"), nullptr);
    StepFrames(1);
    EXPECT_EQ(Get<Barrel>("Far Barrel"), nullptr) << "the barrel's own blast, a frame after that";
}

TEST_F(CarTest, ABarrelHitTwiceInAFrameExplodesOnce) {
    // The car still has both doors when the blast arrives, yet it is destroyed outright, whereas
    // bullets would have to strip it first.
    LoadSceneText(Scene(BarrelObject("Barrel", {0, 0, 0}) + "," + Car("Car", {3, 0, 0}, 2)));
    Barrel* barrel = Get<Barrel>("Barrel");
    DestroyableCar* car = Get<DestroyableCar>("Car");
    std::vector<float> hits;
    car->OnHit.Subscribe([&](float damage, engine::Vec3) { hits.push_back(damage); });
    StepFrames(1);
    // All three calls land before the barrel is removed at the end of the frame. Were each to cast
    // its own blast, the car could report more than one hit.
    barrel->Hit();
    barrel->Hit();
    barrel->ExplosionHit(20, {});
    StepFrames(2);
    // One blast: the car, with several colliders inside it, explodes once and reports once.
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(Get<DestroyableCar>("Car"), nullptr);
}

TEST_F(CarTest, ABlastPushesLooseBodiesAwayAndLeavesFarOnesAlone) {
    // Gravity is off so that the blast alone sets the velocities, and both crates are at the
    // height of the cast, so the push runs along x.
    LoadSceneText(Scene(R"({"name": "Crate", "position": [2, 0.5, 0],
        "components": [{"type": "Rigidbody", "fields": {"_mass": 1, "_useGravity": false}},
                       {"type": "BoxCollider"}]},
      {"name": "Far Crate", "position": [8, 0.5, 0],
        "components": [{"type": "Rigidbody", "fields": {"_mass": 1, "_useGravity": false}},
                       {"type": "BoxCollider"}]})"));
    StepFrames(1);
    // The near crate is 2 units away, within the 5 given here, and the far one is 8 away, outside
    // it. With a mass of 1 the near crate should leave at about 20, the last argument.
    Explosion::Cast({0, 0.5f, 0}, 5, 20);
    StepFrames(3);
    const engine::Vec3 v = Get<engine::Rigidbody>("Crate")->Velocity();
    EXPECT_NEAR(v.x, 20, 0.5f);
    EXPECT_NEAR(v.y, 0, 0.1f);
    EXPECT_EQ(Get<engine::Rigidbody>("Far Crate")->Velocity(), engine::Vec3(0));
}

// The text stops inside the children list: each user adds a car and then "]}" to close the list
// and the barrier.
constexpr const char* kBarrierWithCar = R"({"name": "Barrier", "position": [0, 0, 0],
   "components": [{"type": "Barrier", "fields": {"_hp": 100, "_gearsCount": 0}}],
   "children": [)";

TEST_F(CarTest, ABarrierCarTakesTheBarriersHitPointsAndPassesItsLossesOn) {
    LoadSceneText(Scene(kBarrierWithCar +
                        Car("Car", {0, 0, 0}, 2, R"({"type": "DestroyableCarAsBarrier"}, )") +
                        "]}"));
    Barrier* barrier = Get<Barrier>("Barrier");
    DestroyableCar* car = Get<DestroyableCar>("Barrier/Car");
    StepFrames(1);
    // The hit points are the barrier's 100, not the 2 that the door count would give.
    EXPECT_EQ(car->CurHp(), 100);
    car->MinigunHit(30, {0, 0, 1});
    car->MinigunHit(30, {0, 0, 1});
    // Two hits of 30 leave 40 of 100, and Health() is a fraction. They also took both doors, so
    // from here on only the hit points keep the car whole.
    EXPECT_FLOAT_EQ(barrier->Health(), 0.4f);
    EXPECT_FALSE(car->Exploded()) << "parts gone, hit points left";
    car->MinigunHit(30, {0, 0, 1});
    EXPECT_FALSE(car->Exploded());
    // The third hit left 10 points, so this one takes the car below zero, and the barrier breaks
    // with it.
    car->MinigunHit(30, {0, 0, 1});
    EXPECT_TRUE(car->Exploded());
    EXPECT_TRUE(barrier->IsBroken());
}

TEST_F(CarTest, ABlastOnABarrierCarCostsTheBarrierWhatTheCarHadLeftAndNeverHeals) {
    LoadSceneText(Scene(kBarrierWithCar +
                        Car("Car", {0, 0, 0}, 0, R"({"type": "DestroyableCarAsBarrier"}, )") +
                        "]}"));
    Barrier* barrier = Get<Barrier>("Barrier");
    DestroyableCar* car = Get<DestroyableCar>("Barrier/Car");
    StepFrames(1);
    barrier->ApplyDamage(50);
    car->SetHp(30);
    // The barrier is at 50 and the car holds 30, so the blast costs the barrier those 30, not the
    // 20 passed in: 20 of 100 remain.
    car->ExplosionHit(20, {0, 0, 5});
    EXPECT_FLOAT_EQ(barrier->Health(), 0.2f);

    LoadSceneText(Scene(kBarrierWithCar +
                        Car("Car", {0, 0, 0}, 0, R"({"type": "DestroyableCarAsBarrier"}, )") +
                        "]}"));
    // Loading the scene again replaces its objects, so both pointers have to be fetched anew.
    barrier = Get<Barrier>("Barrier");
    car = Get<DestroyableCar>("Barrier/Car");
    StepFrames(1);
    barrier->ApplyDamage(50);
    // Subtracting -40 as it stands would lift the barrier from 50 to 90; the expected 0.5 shows
    // that a negative rest counts as nothing.
    car->SetHp(-40);
    car->ExplosionHit(20, {0, 0, 5});
    EXPECT_FLOAT_EQ(barrier->Health(), 0.5f) << "a spent car heals nothing";
}

}  // namespace
