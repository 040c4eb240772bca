// The crosshair's hit and kill markers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/helicopter/MinigunBullet.h"
#include "game/ui/raid/HitMarker.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// Builds a marker with two bare children standing in for the hit and kill images, so the cases
// need no raid and drive the marker through the bullet's event alone.
class HitMarkerTest : public RaidWorld {
protected:
    void SetUp() override {
        LoadSceneText(R"({"objects": [
          {"name": "Marker", "components": [{"type": "HitMarker", "fields": {
              "_hit": {"ref": "Marker/Hit"}, "_kill": {"ref": "Marker/Kill"}}}],
           "children": [{"name": "Hit"}, {"name": "Kill"}]}]})");
        StepFrames(1);
    }
    bool HitShown() { return Find("Marker/Hit").ActiveSelf(); }
    bool KillShown() { return Find("Marker/Kill").ActiveSelf(); }
};

TEST_F(HitMarkerTest, AHitFlashesBrieflyAndAKillLonger) {
    EXPECT_FALSE(HitShown());
    EXPECT_FALSE(KillShown());
    // The event's flag tells a kill from a plain hit: false flashes the hit image, true the kill
    // image.
    MinigunBullet::OnEnemyHit.Raise(false);
    EXPECT_TRUE(HitShown());
    EXPECT_FALSE(KillShown());
    // The extra 0.02 seconds carries the clock past the limit, so the check does not sit on the
    // boundary frame.
    StepSeconds(HitMarker::kHitSeconds + 0.02f);
    EXPECT_FALSE(HitShown());

    MinigunBullet::OnEnemyHit.Raise(true);
    EXPECT_TRUE(KillShown());
    EXPECT_FALSE(HitShown());
    StepSeconds(HitMarker::kHitSeconds + 0.02f);
    EXPECT_TRUE(KillShown()) << "a kill stays longer than a hit";
    MinigunBullet::OnEnemyHit.Raise(false);
    EXPECT_TRUE(KillShown()) << "hits right after a kill do not cut it short";
    // Time already spent on the kill adds to this wait, so its full duration has surely passed.
    StepSeconds(HitMarker::kKillSeconds);
    EXPECT_FALSE(KillShown());
}

TEST_F(HitMarkerTest, ItFadesInRealTimeWhileTheGameStandsStill) {
    // With a scale of zero, scaled time stops, so a marker timed by it would stay lit for good.
    engine::Time::SetTimeScale(0);
    MinigunBullet::OnEnemyHit.Raise(false);
    StepSeconds(HitMarker::kHitSeconds + 0.02f);
    EXPECT_FALSE(HitShown());
}

}  // namespace
