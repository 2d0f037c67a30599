#pragma once
// Seedable random source. The engine owns one (GameRandom()); tests and the runner seed it so that
// every rule that draws random values is reproducible.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator(seed) {}

    void SetSeed(std::uint64_t seed) { generator.seed(seed); }

    // Both ends included: Range(1.0f, 2.0f) can return exactly 1 and exactly 2.
    float Range(float min, float max);
    // Upper end excluded: Range(0, 3) returns 0, 1 or 2. Returns min when max <= min.
    int Range(int min, int max);
    // [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform inside the unit ball (length <= 1).
    glm::vec3 InsideUnitSphere();
    // Uniform on the unit sphere (length 1).
    glm::vec3 OnUnitSphere();
    // Uniformly distributed rotation.
    glm::quat Rotation();

private:
    std::uint64_t Next() { return generator(); }
    std::mt19937_64 generator;
};

} // namespace engine
