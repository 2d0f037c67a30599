// Sensing across many steps of a restless crowd: after every step, the pairs reported inside are
// exactly those the narrow phase finds overlapping now. Sensing skips the tests of pairs that
// cannot have changed, so the walks mix what its bounds must account for: slides of every size
// (down to steps far below the shapes' gaps), boxes turning on the spot, jumps across the
// area, resized shapes and colliders that stand still while others move.

#include "engine/physics/Shapes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Collider;
using engine::SceneObject;
using physics_test::PhysicsTest;

using TriggerWalkTest = PhysicsTest;

struct Walker {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    bool trigger = false;
};

TEST_F(TriggerWalkTest, ReportedPairsAreTheOverlappingOnesAfterEveryStep) {
    constexpr int Steps = 600;
    constexpr float Room = 3.0f; // every centre stays within this of the origin
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        std::vector<Walker> walkers;
        auto add = [&](const std::string& name, bool trigger,
                       const std::function<Collider&(SceneObject&)>& shape) {
            SceneObject& object =
                Make(name, {Room * unit(rng), 0.5f * unit(rng), Room * unit(rng)});
            Kinematic(object);
            Collider& collider = shape(object);
            collider.SetTrigger(trigger);
            Listen(object);
            walkers.push_back({&object, &collider, trigger});
        };
        // Areas: a long thin box (its ends sweep far when it turns), a cube, a ball, capsules
        // along each axis.
        add("LongBox", true, [](SceneObject& o) -> Collider& { return Box(o, {4, 1, 0.5f}); });
        add("Cube", true, [](SceneObject& o) -> Collider& { return Box(o, glm::vec3(1.2f)); });
        add("Ball", true, [](SceneObject& o) -> Collider& { return Sphere(o, 1.0f); });
        for (int axis = 0; axis < 3; ++axis) {
            add("Pill" + std::to_string(axis), true,
                [axis](SceneObject& o) -> Collider& { return Capsule(o, 0.4f, 2.0f, axis); });
        }
        // Visitors: the shapes characters and props have.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            add("Body" + n, false,
                [](SceneObject& o) -> Collider& { return Capsule(o, 0.3f, 1.8f, 1); });
            add("Drop" + n, false, [](SceneObject& o) -> Collider& { return Sphere(o, 0.25f); });
            add("Crate" + n, false, [](SceneObject& o) -> Collider& {
                return Box(o, {0.6f, 0.8f, 0.5f});
            });
        }

        std::map<std::pair<std::string, std::string>, bool> inside; // (receiver, other)
        int changes = 0;
        bool failed = false;
        for (int step = 0; step < Steps && !failed; ++step) {
            for (Walker& w : walkers) {
                engine::Transform& t = w.object->GetTransform();
                const float roll = chance(rng);
                if (roll < 0.3f) {
                    continue; // stands still
                }
                if (roll < 0.55f) {
                    // Creeps: steps from a thousandth of a centimetre to a couple of centimetres.
                    const float size = std::pow(10.0f, -5.0f + 3.3f * chance(rng));
                    t.SetWorldPosition(t.WorldPosition() +
                                       size * glm::vec3(unit(rng), unit(rng), unit(rng)));
                } else if (roll < 0.75f) {
                    const glm::vec3 axis =
                        glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) + 1e-3f);
                    t.SetWorldRotation(glm::angleAxis(0.15f * unit(rng), axis) * t.WorldRotation());
                } else if (roll < 0.93f) {
                    t.SetWorldPosition(t.WorldPosition() +
                                       0.3f * glm::vec3(unit(rng), unit(rng), unit(rng)));
                } else if (roll < 0.98f) {
                    t.SetWorldPosition({Room * unit(rng), 0.5f * unit(rng), Room * unit(rng)});
                } else if (w.collider->Shape() == engine::ColliderShape::Box) {
                    w.collider->SetSize(w.collider->Size() * (1.0f + 0.2f * unit(rng)));
                } else {
                    w.collider->SetRadius(w.collider->Radius() * (1.0f + 0.2f * unit(rng)));
                }
                // Kept in the room, so the crowd stays dense.
                const glm::vec3 p = glm::clamp(t.WorldPosition(), glm::vec3(-Room, -1, -Room),
                                               glm::vec3(Room, 1, Room));
                t.SetWorldPosition(p);
            }
            Step();
            for (const std::string& line : TakeLog()) {
                std::istringstream words(line);
                std::string receiver, what, other;
                words >> receiver >> what >> other;
                const bool enter = what == "enter";
                bool& state = inside[{receiver, other}];
                EXPECT_NE(state, enter) << "step " << step << ": " << line << " twice";
                state = enter;
                ++changes;
            }
            for (std::size_t i = 0; i < walkers.size() && !failed; ++i) {
                for (std::size_t j = 0; j < walkers.size() && !failed; ++j) {
                    if (i == j || (!walkers[i].trigger && !walkers[j].trigger)) {
                        continue;
                    }
                    const bool expected = engine::physics_detail::Overlaps(*walkers[i].collider,
                                                                           *walkers[j].collider);
                    const std::string& a = walkers[i].object->Name();
                    const std::string& b = walkers[j].object->Name();
                    if (inside[{a, b}] != expected) {
                        ADD_FAILURE() << "step " << step << ": " << a << " with " << b
                                      << (expected ? " overlaps unreported" : " reported apart");
                        failed = true;
                    }
                }
            }
        }
        // The walk crossed boundaries often enough to mean something.
        EXPECT_GT(changes, 200);
        for (Walker& w : walkers) {
            engine::Destroy(*w.object);
        }
        Step();
        TakeLog();
    }
}

} // namespace
