// Animation curves: the three kinds of segment, the ends, and smooth keys that do not overshoot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Anim.h"

using namespace engine;

namespace {

// Builds small curves and clips and compares their values with numbers worked out by hand, or with
// bounds where the exact value matters less. The first test is driven by a table: one row gives
// the interpolation, the time to evaluate and the value expected, and all rows share the same
// three keys. The smooth tests scan a curve in steps of 0.01, so that an overshoot between keys
// shows up and not just an error at them. The last tests check how a clip gets its length and its
// flag curves. No state passes from one test to another.
struct Sample {
    const char* name;
    Interpolation interpolation;
    float time;
    float expected;
};

}  // namespace

TEST(AnimationCurve, EvaluatesEachKindOfSegmentAndHoldsTheEnds) {
    // The shared keys are (0, 0), (1, 10) and (2, 5). Linear at 1.5 is 10 + 0.5 * (5 - 10) = 7.5.
    // Smooth is flat at the first key and also at the peak of 10, so half way between them it
    // gives the mean, 5.
    const std::vector<Sample> cases = {
        {"linear between keys", Interpolation::Linear, 0.5f, 5.0f},
        {"linear second segment", Interpolation::Linear, 1.5f, 7.5f},
        {"linear on a key", Interpolation::Linear, 1.0f, 10.0f},
        {"before the first key", Interpolation::Linear, -1.0f, 0.0f},
        {"after the last key", Interpolation::Linear, 9.0f, 5.0f},
        {"constant holds the key", Interpolation::Constant, 0.99f, 0.0f},
        {"constant takes the next key on it", Interpolation::Constant, 1.0f, 10.0f},
        {"smooth passes through a key", Interpolation::Smooth, 1.0f, 10.0f},
        {"smooth from a flat end is symmetric", Interpolation::Smooth, 0.5f, 5.0f},
    };
    for (const auto& c : cases) {
        const AnimationCurve curve({{0, 0}, {1, 10}, {2, 5}}, c.interpolation);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurve, SortsKeysGivenOutOfOrder) {
    const AnimationCurve curve({{1, 10}, {0, 0}}, Interpolation::Linear);
    // If the keys stayed in the given order, the first would be the one at time 1. Once sorted, a
    // quarter of the way from 0 to 10 is 2.5, and the end time is that of the latest key, not the
    // last one listed.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.endTime(), 1.0f);
}

TEST(AnimationCurve, SmoothPopStaysBetweenItsKeysAndEasesOut) {
    const AnimationCurve pop({{0, 1}, {0.2, 1.2}, {0.4, 1}}, Interpolation::Smooth);
    for (float t = 0.0f; t <= 0.4f; t += 0.01f) {
        EXPECT_GE(pop.Evaluate(t), 1.0f - 1e-6f) << t;
        EXPECT_LE(pop.Evaluate(t), 1.2f + 1e-6f) << t;
    }
    // Flat at the start and at the peak: slower than a straight line near both, faster between.
    EXPECT_LT(pop.Evaluate(0.05f), 1.05f - 0.01f);
    // With both ends flat the ease is 3u² - 2u³. At 0.15, u is 0.75 and the ease 0.844, so the
    // value is about 1.169 against 1.15 on the line.
    EXPECT_GT(pop.Evaluate(0.15f), 1.15f + 0.01f);
    // Here u is 0.95 and the ease 0.993, giving about 1.1986: almost at the peak while there is
    // still time left.
    EXPECT_GT(pop.Evaluate(0.19f), 1.198f);
}

TEST(AnimationCurve, SmoothRunOfRisingKeysNeverDips) {
    // The slope falls from 90 to about 1.1 at the middle key. A tangent that simply averaged the
    // two would carry the second segment above 10 and then back down.
    const AnimationCurve rise({{0, 0}, {0.1, 9}, {1, 10}}, Interpolation::Smooth);
    float last = rise.Evaluate(0.0f);
    for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
        const float v = rise.Evaluate(t);
        // Each sample is compared with the one before it, with a small allowance for rounding.
        EXPECT_GE(v, last - 1e-5f) << t;
        EXPECT_LE(v, 10.0f + 1e-5f) << t;
        last = v;
    }
}

TEST(AnimationCurve, ExplicitTangentsShapeTheSegment) {
    // Slope 1 at both ends of a unit segment from 0 to 1 is the straight line.
    const AnimationCurve straight(std::vector<Keyframe>{{0, 0, 0, 1, Interpolation::Smooth},
                                                        {1, 1, 1, 0, Interpolation::Smooth}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);
    // A steep start overshoots the line early on.
    const AnimationCurve steep(std::vector<Keyframe>{{0, 0, 0, 3, Interpolation::Smooth},
                                                     {1, 1, 0, 0, Interpolation::Smooth}});
    // The fourth value of a key is the slope leaving it, the third the slope arriving. Leaving at
    // 3 and arriving flat gives 0.441 + 0.216 = 0.657 at 0.3.
    EXPECT_GT(steep.Evaluate(0.3f), 0.5f);
}

TEST(AnimationClip, LengthComesFromKeysAndEventsUnlessGiven) {
    AnimationClip clip("Pop");
    // The last key is at 0.4 but the event is at 0.6, so the event sets the length.
    clip.curve("", "localScale.x", {{0, 1}, {0.4, 1}}).event(0.6f, "done");
    EXPECT_FLOAT_EQ(clip.length(), 0.6f);
    AnimationClip fixed("Idle", true, 2.0f);
    fixed.curve("", "localScale.x", {{0, 1}, {0.4, 1}});
    EXPECT_FLOAT_EQ(fixed.length(), 2.0f);
}

TEST(AnimationClip, FlagCurvesAreAlwaysSteps) {
    AnimationClip clip("Show");
    // No interpolation is named here. A linear curve would give 0.9 at time 0.9; a step stays at 0
    // until the key at 1 is reached.
    clip.curve("Child", "active", {{0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(clip.curves()[0].curve.Evaluate(0.9f), 0.0f);
    EXPECT_FLOAT_EQ(clip.curves()[0].curve.Evaluate(1.0f), 1.0f);
}
