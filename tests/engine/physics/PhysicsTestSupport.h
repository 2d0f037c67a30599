#pragma once
// Shared fixture of the physics tests: a running engine, objects with colliders made in one line,
// and a component that writes every trigger callback it hears into a shared log.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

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

} // namespace physics_test
