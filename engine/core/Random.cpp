#include "engine/core/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {
// 2^24 steps keep every result exactly representable in a float and make both ends reachable.
constexpr std::uint64_t FloatSteps = 1u << 24;
} // namespace

float Random::Range(float min, float max) {
    std::uint64_t k = Next() % (FloatSteps + 1);
    double t = static_cast<double>(k) / static_cast<double>(FloatSteps);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling in the cube: uniform in volume, including the surface itself.
    while (true) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    while (true) {
        glm::vec3 p = InsideUnitSphere();
        float length = glm::length(p);
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

glm::quat Random::Rotation() {
    // Uniform unit quaternion (Shoemake's method): two circles of radii a and b with
    // a^2 + b^2 = 1, one angle each. (x, y) lie on the circle of radius a at angle u2 and (z, w)
    // on the circle of radius b at angle u3; mixing the radii within a pair skews the result.
    double u1 = Range(0.0f, 1.0f);
    double u2 = Range(0.0f, 1.0f) * 2.0 * M_PI;
    double u3 = Range(0.0f, 1.0f) * 2.0 * M_PI;
    double a = std::sqrt(1.0 - u1);
    double b = std::sqrt(u1);
    return glm::normalize(
        glm::quat(static_cast<float>(b * std::cos(u3)), static_cast<float>(a * std::sin(u2)),
                  static_cast<float>(a * std::cos(u2)), static_cast<float>(b * std::sin(u3))));
}

} // namespace engine
