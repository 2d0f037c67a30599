#pragma once
// Value tweens: any value reached through a getter and a setter. Supported value types are float,
// glm::vec2, glm::vec3, glm::vec4, engine::Color (each channel moves, alpha included) and
// glm::quat. Vectors move in a straight line; a
// quaternion turns along the shortest arc, and an Incremental loop turns by the whole change again
// on every pass.

#include "engine/core/Color.h"
#include "engine/tween/TweenCore.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <concepts>
#include <functional>

namespace engine {

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat> || std::same_as<T, Color>;

namespace tween_detail {

template <class T>
T Interpolate(const T& from, const T& to, double progress) {
    return from + (to - from) * static_cast<float>(progress);
}

inline Color Interpolate(const Color& from, const Color& to, double progress) {
    auto p = static_cast<float>(progress);
    return {from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
            from.b + (to.b - from.b) * p, from.a + (to.a - from.a) * p};
}

inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, double progress) {
    glm::quat change = glm::inverse(from) * to;
    if (change.w < 0.0f) {
        change = -change; // the shortest arc
    }
    float angle = glm::angle(change);
    if (angle < 1e-6f) {
        return from;
    }
    glm::vec3 axis = glm::axis(change);
    return glm::normalize(from * glm::angleAxis(angle * static_cast<float>(progress), axis));
}

inline double ChangeSize(float from, float to) {
    return std::fabs(static_cast<double>(to - from));
}

template <int N>
double ChangeSize(const glm::vec<N, float, glm::defaultp>& from,
                  const glm::vec<N, float, glm::defaultp>& to) {
    return static_cast<double>(glm::length(to - from));
}

// As a point in RGBA space.
inline double ChangeSize(const Color& from, const Color& to) {
    return static_cast<double>(
        glm::length(glm::vec4(to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a)));
}

// In degrees.
inline double ChangeSize(const glm::quat& from, const glm::quat& to) {
    glm::quat change = glm::inverse(from) * to;
    if (change.w < 0.0f) {
        change = -change;
    }
    return static_cast<double>(glm::degrees(glm::angle(change)));
}

template <TweenValue T>
class ValueCore final : public Core {
public:
    ValueCore(std::function<T()> get, std::function<void(const T&)> set, T to)
        : getter(std::move(get)), setter(std::move(set)), end(to) {}

    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T end;
    T start{};
    bool hasStart = false; // a From value was given
    bool relative = false; // `end` is a change added to the start value

protected:
    void Begin() override {
        if (!hasStart && getter) {
            start = getter();
        }
        if (relative) {
            if constexpr (std::same_as<T, glm::quat>) {
                end = start * end;
            } else if constexpr (std::same_as<T, Color>) {
                end = {start.r + end.r, start.g + end.g, start.b + end.b, start.a + end.a};
            } else {
                end = start + end;
            }
        }
    }
    double Distance() const override { return ChangeSize(start, end); }
    void Apply(double progress) override {
        if (setter) {
            setter(Interpolate(start, end, progress));
        }
    }
};

} // namespace tween_detail
} // namespace engine
