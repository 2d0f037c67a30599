// The easing equations and editor curves.

#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Checks the easing functions through Evaluate, first against values worked out by hand and then
// by properties that hold across the enumeration: the end points, clamping and lookup by name. The
// later tests do the same for EaseCurve, which interpolates between keys, either along straight
// lines or along cubics shaped by the slopes at each key. An EaseCase is one row of the
// hand-worked table.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEasing, KnownValues) {
    const float sineIn = 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f);
    // The inputs are chosen for short arithmetic. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // InExpo at 0.5 is 2^-5 = 1/32, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. OutBounce first
    // touches 1 at 1/2.75, and InBounce mirrors that point.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, sineIn},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutCubic, 0.5f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(TweenEasing, EveryEasingStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enumerators running without gaps from 0 to InOutBounce. One added
    // after InOutBounce would go untested here and in the name test below.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        // The tolerance is loose enough for a plain exponential curve, which misses its end by
        // 2^-10, about 0.00098.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-3f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-3f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, -2.0f), Evaluate(ease, 0.0f), 1e-6f) << "clamped below";
        EXPECT_NEAR(Evaluate(ease, 3.0f), Evaluate(ease, 1.0f), 1e-6f) << "clamped above";
    }
}

TEST(TweenEasing, EveryEasingIsFoundByItsNameAndOtherNamesAreNone) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseByName(EaseName(ease)), ease) << EaseName(ease);
    }
    // Lookup is exact: wrong case, a trailing space or a partial name finds nothing.
    for (const char* name : {"", "inoutsine", "InOutSine ", "Quad", "?"}) {
        EXPECT_FALSE(EaseByName(name).has_value()) << "'" << name << "'";
    }
}

TEST(TweenEasing, BackOvershootsByItsAmountAndBounceStaysInside) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    // A larger overshoot goes further past the end.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f, 0.5f));
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.7f, 0.0f), Evaluate(Ease::OutCubic, 0.7f), 1e-6f)
        << "no overshoot is a cubic";
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(Evaluate(Ease::OutBounce, t), -1e-6f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(TweenEasing, TheDefaultIsOutQuad) {
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
}

TEST(TweenEaseCurves, LinesJoinTheKeys) {
    EaseCurve curve = EaseCurve::Lines({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // The last two rows lie outside the keys, where the curve holds the value of the nearest end
    // key.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},  {0.25f, 0.5f}, {0.5f, 1.0f},
                                             {0.75f, 0.5f}, {1.0f, 0.0f},  {2.0f, 0.0f},
                                             {-1.0f, 0.0f}};
    for (auto [t, expected] : cases) {
        EXPECT_NEAR(curve.Evaluate(t), expected, 1e-6f) << "t " << t;
    }
}

TEST(TweenEaseCurves, CubicKeysFollowTheirSlopes) {
    // The last two numbers of a key are its slopes. With all slopes zero the cubic is 3t^2 - 2t^3,
    // so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EaseCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f) << "smooth step";
    // The keys are passed latest first on purpose; the curve has to sort them before it can
    // evaluate.
    EaseCurve straight({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f) << "unit slopes make a line; keys sorted";
    EXPECT_EQ(straight.Keys().front().time, 0.0f);
}

} // namespace
} // namespace engine
