// Vector3Extensions, Analytics and the combat contracts.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Analytics.h"
#include "game/core/IDamageableEnemy.h"
#include "game/core/IDamageableExplosion.h"
#include "game/core/IDamageableMinigun.h"
#include "game/core/IHealthable.h"
#include "game/core/Vector3Extensions.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(Vector3Extensions, InvertTakesEachReciprocal) {
    // These reciprocals are powers of two and exact in a float, so plain equality is enough.
    EXPECT_EQ(Vector3Extensions::Invert({2, 4, 0.5f}), engine::Vec3(0.5f, 0.25f, 2));
    // A zero component comes out as infinity rather than being replaced, so a caller has to expect
    // it.
    EXPECT_TRUE(std::isinf(Vector3Extensions::Invert({1, 0, 1}).y));
}

TEST(Analytics, ParameterSets) {
    EXPECT_EQ(Analytics::LevelStart(3), (AnalyticsParams{{"level_number", 3}}));
    EXPECT_EQ(Analytics::LevelFinish(4, Analytics::LevelResult::lose),
              (AnalyticsParams{{"level_number", 4}, {"result", std::string("lose")}}));
    // at() throws when the key is absent, so a missing result fails the test.
    EXPECT_EQ(Analytics::LevelFinish(5, Analytics::LevelResult::win).at("result"),
              AnalyticsParams::mapped_type(std::string("win")));
    EXPECT_TRUE(Analytics::MinigunRepair().empty());
    EXPECT_EQ(Analytics::DefenderRecruit("cop"),
              (AnalyticsParams{{"defender", std::string("cop")}}));
}

// Every contract at once, to show a component can offer them side by side.
class CombatTarget : public engine::Component,
                     public IHealthable,
                     public IDamageableEnemy,
                     public IDamageableExplosion,
                     public IDamageableMinigun {
    ENGINE_COMPONENT(CombatTarget)
public:
    float Health() const override { return _health; }
    engine::Transform& TargetTransform() const override { return GetTransform(); }
    void EnemyHit(Enemy&, float damage, bool) override { Hurt(damage); }
    void ExplosionHit(float damage, engine::Vec3) override { Hurt(damage); }
    void MinigunHit(float damage, engine::Vec3) override { Hurt(damage); }

private:
    float _health = 1;
    // The three hit methods end here, so each kind of damage lowers the same health and raises one
    // event. Health is lowered before the event, so handlers receive the new value: 1 - 0.25
    // reports 0.75. It is not clamped at zero.
    void Hurt(float damage) {
        _health -= damage;
        OnChangeHealth.Raise(_health);
    }
};

using CombatContracts = TestWorld;

TEST_F(CombatContracts, RefsResolveThroughTheInterfaces) {
    auto& go = engine::GameObject::Create("Target");
    auto& target = go.AddComponent<CombatTarget>();
    // Each Ref is typed by an interface but built from the concrete component, so a hit sent
    // through one interface must reach the event subscribed through another.
    engine::Ref<IHealthable> healthable = &target;
    engine::Ref<IDamageableMinigun> minigunTarget = &target;
    // A start value that the hit below cannot produce, so a handler that never ran is noticed.
    float reported = -1;
    healthable->OnChangeHealth.Subscribe([&](float health) { reported = health; });
    minigunTarget->MinigunHit(0.25f, {0, 0, 1});
    EXPECT_FLOAT_EQ(reported, 0.75f);
    // The transform reached through the interface must be the object's own, hence the comparison
    // of addresses.
    EXPECT_EQ(&engine::Ref<IDamageableEnemy>(&target)->TargetTransform(), &go.GetTransform());
}

}  // namespace
