/*
 * Checks AnimationCurve::Evaluate against values worked out by hand from cubic Hermite segments.
 * Keys are written as time, value, arriving tangent, leaving tangent. Linear, Constant and
 * EaseInOut curves go through the same Evaluate.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;

namespace {

TEST(AnimationCurve, LinearKeysInterpolateAndClampOutsideTheirRange) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    struct Case {
        float t, value;
    };
    // The slope is 10 / 2 = 5, so t = 0.5 gives 2.5. Times -1 and 3 hold the end values 0 and 10.
    for (const Case& c :
         {Case{0, 0}, Case{0.5f, 2.5f}, Case{1, 5}, Case{2, 10}, Case{-1, 0}, Case{3, 10}}) {
        EXPECT_NEAR(line.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
    }
}

TEST(AnimationCurve, TangentsShapeTheSegmentAsSlopesPerTimeUnit) {
    // Flat values, so only the tangents lift the middle: h10(0.5) = 0.125, h11(0.5) = -0.125.
    const AnimationCurve leaving{{{0, 0, 0, 2}, {1, 0, 0, 0}}};
    EXPECT_NEAR(leaving.Evaluate(0.5f), 0.25f, 1e-6f);
    const AnimationCurve arriving{{{0, 0, 0, 0}, {1, 0, 2, 0}}};
    EXPECT_NEAR(arriving.Evaluate(0.5f), -0.25f, 1e-6f);
    // Twice the span, twice the lift for the same slope.
    const AnimationCurve wide{{{0, 0, 0, 2}, {2, 0, 0, 0}}};
    // The tangent is scaled by the span: 0.125 * 2 * 2 = 0.5.
    EXPECT_NEAR(wide.Evaluate(1), 0.5f, 1e-6f);
}

TEST(AnimationCurve, ThreeKeysUseTheSegmentAroundTheTime) {
    // The first segment has slope 1 at both ends and between its values, so it is a straight line.
    const AnimationCurve curve{{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, -0.5f, -0.5f}}};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1), 1, 1e-6f);
    // Second segment: s = 0.5, span 2: 0.5 * 1 + 0.125 * 2 * 1 + 0.5 * 0 - 0.125 * 2 * -0.5.
    EXPECT_NEAR(curve.Evaluate(2), 0.875f, 1e-6f);
}

TEST(AnimationCurve, SingleKeyEmptyAndConstantCurves) {
    // One key gives its value at any time; its tangents of 3 have no effect.
    const AnimationCurve single{{{1, 7, 3, 3}}};
    EXPECT_FLOAT_EQ(single.Evaluate(-5), 7);
    EXPECT_FLOAT_EQ(single.Evaluate(1), 7);
    EXPECT_FLOAT_EQ(single.Evaluate(9), 7);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 4);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 4);
    EXPECT_FLOAT_EQ(constant.Evaluate(2), 4);
}

TEST(AnimationCurve, EaseInOutIsFlatAtBothEndsAndSymmetric) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(ease.Evaluate(1), 0.5f, 1e-6f);
    // s = 0.5 / 2 = 0.25, and 3s² - 2s³ = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f) + ease.Evaluate(1.5f), 1, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.02f), 0.01f * 0.02f * 100);
}

}  // namespace
