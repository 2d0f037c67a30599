#pragma once
// Shared fixture of the physics tests: a running engine, objects with colliders made in one line,
// and a component that writes every trigger callback it hears into a shared log. The character
// tests add a floor, a hero with a default controller, and walking as game code does it: one
// Move per frame with a constant fall speed added.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Log lines read "<receiver object> enter <other collider's object>" (or "exit").
class Listener final : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    // Runs after the line is written, for callbacks that change the world.
    std::function<void(engine::Collider& other, bool enter)> then;

    void OnTriggerEntered(engine::Collider& other) override { Heard(other, true); }
    void OnTriggerExited(engine::Collider& other) override { Heard(other, false); }

private:
    void Heard(engine::Collider& other, bool enter) {
        if (log != nullptr) {
            log->push_back(Object().Name() + (enter ? " enter " : " exit ") +
                           other.Object().Name());
        }
        if (then) {
            then(other, enter);
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::SceneObject& Make(const std::string& name, glm::vec3 position,
                              engine::Transform* parent = nullptr) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        object.GetTransform().SetWorldPosition(position);
        return object;
    }

    static engine::Collider& Box(engine::SceneObject& object, glm::vec3 size,
                                 bool trigger = false) {
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Box);
        collider.SetSize(size);
        collider.SetTrigger(trigger);
        return collider;
    }

    static engine::Collider& Sphere(engine::SceneObject& object, float radius,
                                    bool trigger = false) {
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Sphere);
        collider.SetRadius(radius);
        collider.SetTrigger(trigger);
        return collider;
    }

    static engine::Collider& Capsule(engine::SceneObject& object, float radius, float height,
                                     int direction, bool trigger = false) {
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Capsule);
        collider.SetRadius(radius);
        collider.SetHeight(height);
        collider.SetDirection(direction);
        collider.SetTrigger(trigger);
        return collider;
    }

    static engine::Rigidbody& Kinematic(engine::SceneObject& object) {
        auto& body = object.Add<engine::Rigidbody>();
        body.SetKinematic(true);
        return body;
    }

    Listener& Listen(engine::SceneObject& object) {
        auto& listener = object.Add<Listener>();
        listener.log = &log;
        return listener;
    }

    void Step(int frames = 1) { engine.StepFrames(frames, 0.02); }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    engine::Engine engine;
    std::vector<std::string> log;
};

// The character tests' fixture.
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
    void Walk(engine::CharacterController& hero, glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFrames(1, FrameSeconds);
            hero.Move((velocity + glm::vec3(0, -FallSpeed, 0)) * FrameSeconds);
        }
    }

    static glm::vec3 Feet(const engine::CharacterController& hero) {
        return hero.GetTransform().WorldPosition();
    }
};

} // namespace physics_test
