#pragma once
// Easing: how a tween's linear time maps to its progress. Every easing maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot in between, Bounce stays inside [0, 1].
//
// A tween with no easing set uses Ease::OutQuad (see DefaultEase). Shakes, punches, sequences and
// delayed calls use Ease::Linear unless told otherwise, since their motion is built into them.
//
// An EaseCurve is an easing drawn in an editor: keys of (time, value) in [0, 1] joined either by
// straight lines or by cubic Hermite segments through each key's in and out slopes.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
// The Back easings' default overshoot.
inline constexpr float DefaultOvershoot = 1.70158f;

// `t` is clamped to [0, 1]. `overshoot` is used by the Back easings only.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
std::string_view EaseName(Ease ease);
// The easing named as EaseName writes it ("InOutSine"), for easings chosen in content; empty for
// a name that is none of them (case matters).
std::optional<Ease> EaseByName(std::string_view name);

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
};

enum class CurveShape { Linear, Cubic };

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time. Before the first key the curve holds its value, and after the last.
    EaseCurve(std::vector<CurveKey> keys, CurveShape shape = CurveShape::Cubic);

    // Straight lines through the points (time, value).
    static EaseCurve Lines(std::vector<std::pair<float, float>> points);

    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys; }
    CurveShape Shape() const { return shape; }

private:
    std::vector<CurveKey> keys;
    CurveShape shape = CurveShape::Cubic;
};

} // namespace engine
