// Ease curves at known points, the flash family, and names.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

using namespace engine;

TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= int(Ease::InOutFlash); ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6f);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6f);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("NoSuchEase", Ease::Linear), Ease::Linear);
}

TEST(EaseTest, BackAndElasticOvershoot) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, float(i) / 100));
    EXPECT_GT(peak, 1.05f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    // A bigger overshoot swings further.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f, {3.0f, 0}), EaseValue(Ease::OutBack, 0.6f));
}

TEST(EaseTest, FlashesSwingBetweenTheEnds) {
    // One flash (the default) runs straight to the end; In/Out shape the run.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutFlash, 0.5f), 0.75f, 1e-6f);

    struct Case {
        Ease ease;
        float flashes, decay, t, expected;
    };
    const Case cases[] = {
        {Ease::Flash, 2, 0, 0.5f, 1.0f},  // at the end after the first swing
        {Ease::Flash, 2, 0, 1.0f, 0.0f},  // an even count comes back to the start
        {Ease::Flash, 2, 0, 0.75f, 0.5f},        {Ease::Flash, 3, 0, 2 / 3.0f, 0.0f},
        {Ease::Flash, 3, 0, 1.0f, 1.0f},          // an odd count ends on the end value
        {Ease::Flash, 3, 0.5f, 2 / 3.0f, 0.75f},  // decay pulls the return swing towards the end
        {Ease::Flash, 4, 0.5f, 0.25f, 0.5f},      // and shrinks the swings of a blink
        {Ease::Flash, 4, 0.5f, 0.75f, 0.125f},   {Ease::InFlash, 2, 0, 0.25f, 0.25f},
        {Ease::OutFlash, 2, 0, 0.75f, 0.25f},    {Ease::InOutFlash, 2, 0, 0.125f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << EaseName(c.ease) << " x" << c.flashes << " decay " << c.decay << " t " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t, {c.flashes, c.decay}), c.expected, 1e-5f);
    }
}
