/*
 * Checks the easing curves as plain functions from progress to eased value: exact ends for the
 * listed curves, known values in between for some, and the overshoot of one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/routine/Ease.h"

using engine::Ease;
using engine::Eased;

namespace {

// A curve missing from this list is not covered by the end-point test, so a new one has to be
// added by hand.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                         Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::OutBounce, Ease::InExpo,     Ease::OutExpo};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact comparison matters: InExpo follows 2^(10(t - 1)), which would give about 0.001 at
        // 0 instead of 0. Progress outside 0 to 1 must clamp to the nearer end.
        EXPECT_EQ(Eased(e, 0), 0);
        EXPECT_EQ(Eased(e, 1), 1);
        EXPECT_EQ(Eased(e, -0.5f), 0);
        EXPECT_EQ(Eased(e, 1.5f), 1);
    }
}

TEST(Ease, MidwayValues) {
    // In-out curves are sampled in both halves where the formula changes: InOutQuad gives 2 *
    // 0.25² = 0.125 at 0.25 and 1 - 2 * 0.25² = 0.875 at 0.75. OutBounce is sampled at 1 / 2.75,
    // where it first touches 1.
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0, peakAt = 0;
    // Scans in steps of 0.01 without the two ends; the curve tops out at about 1.1 near 0.58.
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        if (Eased(Ease::OutBack, t) > peak) {
            peak = Eased(Ease::OutBack, t);
            peakAt = t;
        }
    }
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peakAt, 0.9f);
}

}  // namespace
