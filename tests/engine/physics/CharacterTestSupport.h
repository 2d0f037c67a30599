#pragma once
// The character tests' fixture: a floor, a hero with a default controller standing on it, and
// walking as game code does it, one Move per frame with a constant fall speed added.

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/gtc/quaternion.hpp>

namespace physics_test {

class CharacterTest : public PhysicsTest {
protected:
    static constexpr float FrameSeconds = 0.02f;
    static constexpr float FallSpeed = 5.0f;
    // The default controller's skin: how high it hovers over what it stands on.
    static constexpr float Skin = 0.01f;

    // A 40 × 40 floor whose top is at y = 0.
    engine::SceneObject& Floor() {
        engine::SceneObject& floor = Make("Floor", {0, -0.5f, 0});
        Box(floor, {40, 1, 40});
        return floor;
    }

    // A box of `size` with its bottom face's centre at `base`, turned by `rotation`.
    engine::SceneObject& Block(const std::string& name, glm::vec3 base, glm::vec3 size,
                               glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        engine::SceneObject& block = Make(name, base + rotation * glm::vec3(0, size.y * 0.5f, 0));
        block.GetTransform().SetWorldRotation(rotation);
        Box(block, size);
        return block;
    }

    // Default capsule (height 2, radius 0.5, its foot at the object's origin), feet at `feet`.
    engine::CharacterController& Hero(glm::vec3 feet = {0, Skin, 0}) {
        engine::SceneObject& hero = Make("Hero", feet);
        return hero.Add<engine::CharacterController>();
    }

    // `frames` frames of walking at `velocity` (metres per second), each frame stepped first.
    static void Walk(engine::Engine& engine, engine::CharacterController& hero, glm::vec3 velocity,
                     int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFrames(1, FrameSeconds);
            hero.Move((velocity + glm::vec3(0, -FallSpeed, 0)) * FrameSeconds);
        }
    }
    void Walk(engine::CharacterController& hero, glm::vec3 velocity, int frames) {
        Walk(engine, hero, velocity, frames);
    }

    static glm::vec3 Feet(const engine::CharacterController& hero) {
        return hero.GetTransform().WorldPosition();
    }
};

} // namespace physics_test
