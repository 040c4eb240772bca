/*
 * Compares the numbers on a recruiter card with the soldier template and weapon it stands for, so
 * changing one asset without the others fails here. Each case names three resource paths; the test
 * stops if one does not load, then matches health and follow distance against the soldier and the
 * firing values against the weapon.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "game/defenders/Soldier.h"
#include "game/defenders/Weapon.h"
#include "game/ui/menus/RecruiterInfo.h"
#include "tests/support/TestWorld.h"

namespace {

struct RecruitCase {
    const char* recruiter;
    const char* soldier;
    const char* weapon;
};

class RecruiterValues : public TestWorld, public ::testing::WithParamInterface<RecruitCase> {};

// The squad window's card tells what the soldier of a raid really is.
TEST_P(RecruiterValues, MatchTheSoldierTemplateTheCardStandsFor) {
    const RecruitCase& c = GetParam();
    const auto* info = engine::Resources::Load<RecruiterInfo>(c.recruiter);
    const auto* soldier = engine::Resources::Load<Soldier>(c.soldier);
    const auto* weapon = engine::Resources::Load<Weapon>(c.weapon);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(soldier, nullptr);
    ASSERT_NE(weapon, nullptr);
    // Compares pointers, so both must lead to the same loaded weapon. Otherwise the checks below
    // would use a weapon this soldier does not carry.
    EXPECT_EQ(soldier->GetWeapon(), weapon) << "the soldier carries this weapon";
    EXPECT_FLOAT_EQ(info->Health(), soldier->MaxHp());
    EXPECT_FLOAT_EQ(info->FollowDistance(), soldier->FollowDistance());
    EXPECT_FLOAT_EQ(info->Damage(), weapon->Damage());
    EXPECT_FLOAT_EQ(info->FireRate(), weapon->FireRate());
    EXPECT_EQ(info->Rounds(), weapon->Rounds());
    EXPECT_FLOAT_EQ(info->ReloadTime(), weapon->ReloadTime());
}

INSTANTIATE_TEST_SUITE_P(Shipped, RecruiterValues,
                         ::testing::Values(RecruitCase{"Prefabs/Recruiters/Cop",
                                                       "Prefabs/Defenders/Soldier",
                                                       "Prefabs/Defenders/Rifle"}));

}  // namespace
