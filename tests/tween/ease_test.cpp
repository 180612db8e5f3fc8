/*
 * Samples the easing curves directly as functions of a 0..1 position, without running a tween or
 * the clock. The tests pin both ends of each listed curve, the exact midpoints of many of them,
 * and the shape and default parameters of the elastic and back families. Rows are reported by the
 * enum's number, so a failure has to be matched against the enum's order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

// Kept by hand: an ease added to the enum is not covered by the end point test until it is listed
// here too.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,   Ease::OutBack,     Ease::InOutBack,    Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        EXPECT_NEAR(engine::EaseValue(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(engine::EaseValue(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
}

TEST(EaseTest, MidpointTable) {
    struct Case {
        Ease ease;
        float expected;
    };
    // An In and Out pair mirror each other, so their midpoints add up to 1, as with 0.25 and 0.75
    // for quad. InBack is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below zero because the
    // curve first pulls back.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::OutQuart, 0.9375f},     {Ease::InQuint, 0.03125f},
        {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},   {Ease::InOutSine, 0.5f},
        {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},   {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},       {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 0.234375f},  {Ease::InOutBounce, 0.5f},     {Ease::InOutElastic, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.expected, 1e-5) << static_cast<int>(c.ease);
}

TEST(EaseTest, ElasticOvershootsAndSettles) {
    // The standard out-elastic (amplitude 1, period 0.3) peaks near 1.37 early on and is nearly
    // there at 0.9; with Back's overshoot as its amplitude it would swing to about 1.85.
    float peak = 0;
    // Samples 0.01 to 0.99 and leaves out the ends, which have a test of their own.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, engine::EaseValue(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_LT(peak, 1.5f);
    EXPECT_NEAR(engine::EaseValue(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
}

TEST(EaseTest, EachEaseHasItsOwnDefaultParameters) {
    struct Case {
        Ease ease;
        float amplitudeOrOvershoot;
        float period;
    };
    const Case cases[] = {
        {Ease::InElastic, 1, 0.3f},   {Ease::OutElastic, 1, 0.3f}, {Ease::InOutElastic, 1, 0.45f},
        {Ease::InBack, 1.70158f, 0},  {Ease::OutBack, 1.70158f, 0}, {Ease::InOutBack, 1.70158f, 0},
    };
    // The call without parameters must match the one with the defaults spelled out. Several
    // positions are used because the curves could agree by chance at a single one.
    for (const auto& c : cases) {
        for (float t : {0.1f, 0.35f, 0.6f, 0.85f}) {
            EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, t), engine::EaseValue(c.ease, t, c.amplitudeOrOvershoot, c.period))
                << static_cast<int>(c.ease) << " at " << t;
        }
    }
}

TEST(EaseTest, BackOvershootFollowsTheParameter) {
    EXPECT_NEAR(engine::EaseValue(Ease::InBack, 0.5f, 0), 0.125f, 1e-6);  // no overshoot: a cubic
    // With overshoot 3 the midpoint is 0.25 * (4 * 0.5 - 3) = -0.25, deeper than the default's
    // -0.0877.
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.5f, 3), engine::EaseValue(Ease::InBack, 0.5f));
}

}  // namespace
