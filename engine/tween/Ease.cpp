/*
 * Maps progress through a tween to an eased value, either by a named formula or by a curve of
 * keys. The formula path clamps time to 0..1 and then picks a helper, so the helpers can rely on
 * that range. Out forms are mostly the In form turned about the centre, and InOut forms squeeze
 * one of each into half the time and height. Names convert to and from enumerators by position in
 * one table. A key curve sorts its keys once, and evaluation depends on that order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 2/2.75 the second piece ends at 0.25 + 0.75 = 1 and the third
// starts at 0.0625 + 0.9375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
    float out = 1.0f;
    for (int i = 0; i < power; ++i) {
        out *= t;
    }
    return out;
}

// InPower run backwards and upside down: t = 0.25 with power 2 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// Both halves give 0.5 at t = 0.5, so the curve has no jump there.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return InPower(2.0f * t, power) / 2.0f;
    }
    return 1.0f - InPower(2.0f - 2.0f * t, power) / 2.0f;
}

// The ends are returned as they are because the formula misses zero slightly: at t = 0 it would
// give about -0.0005.
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    constexpr float c = 2.0f * Pi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
}

float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    constexpr float c = 2.0f * Pi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

// At t = 0.5 the sine is -1 and the power is 1, so both branches meet at 0.5.
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    constexpr float c = 2.0f * Pi / 4.5f;
    float s = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) {
        return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f;
    }
    return (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

// Without the test the curve would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}

float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// The floor at zero keeps sqrt from returning NaN if its argument goes negative.
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}

float InOutCirc(float t) {
    return t < 0.5f ? InCirc(2.0f * t) / 2.0f : (OutCirc(2.0f * t - 1.0f) + 1.0f) / 2.0f;
}

// Dips below zero before rising: s = 2 at t = 0.5 gives 0.375 - 0.5 = -0.125. With s = 0 it is a
// plain cubic.
float InBack(float t, float s) {
    return (s + 1.0f) * t * t * t - s * t * t;
}

float OutBack(float t, float s) {
    float u = t - 1.0f;
    return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}

// The pull is widened to k, but the halves still meet at 0.5 for any s, since k cancels out at u =
// 1 and u = -1.
float InOutBack(float t, float s) {
    float k = s * 1.525f;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return (u * u * ((k + 1.0f) * u - k)) / 2.0f;
    }
    float u = 2.0f * t - 2.0f;
    return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
}

// The position of a name is its enumerator's number, so this order must match Ease; the compiler
// does not check it.
constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InBack:
        return InBack(t, overshoot);
    case Ease::OutBack:
        return OutBack(t, overshoot);
    case Ease::InOutBack:
        return InOutBack(t, overshoot);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    return index < Names.size() ? Names[index] : std::string_view("?");
}

// The match is exact, including case: "insine" finds nothing.
std::optional<Ease> EaseByName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

// Evaluate searches by time, so the keys must be sorted. The stable sort keeps keys of equal time
// in the order given, which lets two of them form a step.
EaseCurve::EaseCurve(std::vector<CurveKey> k, CurveShape s) : keys(std::move(k)), shape(s) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

// The slopes stay zero because a Linear curve never reads them.
EaseCurve EaseCurve::Lines(std::vector<std::pair<float, float>> points) {
    std::vector<CurveKey> k;
    for (auto [time, value] : points) {
        k.push_back({time, value, 0.0f, 0.0f});
    }
    return EaseCurve(std::move(k), CurveShape::Linear);
}

// With no keys the curve is the identity, and t is not clamped. Before the first key or after the
// last, the end value holds.
float EaseCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return t;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The first key later than t. The returns above put t strictly between the end times, so both
    // this key and the one before it exist. For times 0, 0.5, 0.5, 1 and t = 0.5, the segment
    // starts at the second 0.5 key.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const CurveKey& key) { return time < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    float u = (t - a.time) / span;
    if (shape == CurveShape::Linear) {
        return a.value + (b.value - a.value) * u;
    }
    // Cubic Hermite weights. Slopes are per unit of time while u runs 0..1 across the segment,
    // hence the factor span. At u = 0.5 the values weigh 0.5 each and the slopes 0.125 and -0.125.
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    float h10 = u3 - 2.0f * u2 + u;
    float h01 = -2.0f * u3 + 3.0f * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

} // namespace engine
