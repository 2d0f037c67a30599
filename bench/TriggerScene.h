#pragma once
// The trigger-sensing scene shared by the trigger benchmarks and their unit test: characters
// walking circles, each a kinematic body with four sphere trigger areas (items, melee, range,
// look), among static trigger props (spheres and boxes without a body).
//
// Two ways to get the frame's enter and exit events:
//   - the engine's sensing: one physics step, heard by a recorder on every area object;
//   - AllPairs: every pair of colliders tested with the same narrow phase and the same pair rule
//     (one side a trigger, one side on a body, not both on the same body), diffed against the
//     pairs that overlapped after the previous pass.
// Both write TriggerPair records keyed by collider index (props first, then areas in character
// order), so their sorted lists compare directly. Positions come from the frame number alone, so
// either way can be run for any frame.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace bench {

struct TriggerPair {
    bool enter = false;
    int low = 0; // the smaller collider index of the pair
    int high = 0;
    friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
        return std::tie(a.enter, a.low, a.high) < std::tie(b.enter, b.low, b.high);
    }
    friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
        return a.enter == b.enter && a.low == b.low && a.high == b.high;
    }
};

struct TriggerSceneSize {
    int characters = 1000;
    int props = 2000;
    float field = 500.0f; // a crowd about 16 m apart // side of the square the homes and props are
                          // spread over
};

inline constexpr float kAreaRadii[4] = {1.5f, 2.5f, 6.0f, 9.0f};

// Hears the pairs of one area collider. A pair of two areas is heard on both sides; only the side
// with the smaller index writes it, so every pair is written once.
class AreaRecorder final : public engine::Component {
public:
    int index = 0;
    int firstArea = 0; // indices from here on are areas, which have recorders of their own
    const std::unordered_map<const engine::Collider*, int>* indices = nullptr;
    std::vector<TriggerPair>* out = nullptr;

    void OnTriggerEntered(engine::Collider& other) override { Heard(other, true); }
    void OnTriggerExited(engine::Collider& other) override { Heard(other, false); }

private:
    void Heard(engine::Collider& other, bool enter) {
        auto found = indices->find(&other);
        if (found == indices->end() || (found->second >= firstArea && found->second < index)) {
            return;
        }
        out->push_back({enter, std::min(index, found->second), std::max(index, found->second)});
    }
};

class TriggerScene {
public:
    explicit TriggerScene(TriggerSceneSize size = {}) : size(size) {
        std::mt19937 random(20240611u);
        std::uniform_real_distribution<float> spot(-size.field * 0.5f, size.field * 0.5f);
        std::uniform_real_distribution<float> reach(0.5f, 1.5f);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        for (int i = 0; i < size.props; ++i) {
            auto& prop = engine::SceneObject::Create("prop");
            prop.GetTransform().SetWorldPosition({spot(random), 0.0f, spot(random)});
            auto& collider = prop.Add<engine::Collider>();
            collider.SetShape(i % 2 == 0 ? engine::ColliderShape::Sphere
                                         : engine::ColliderShape::Box);
            collider.SetRadius(reach(random));
            collider.SetSize(glm::vec3(reach(random) * 2.0f));
            collider.SetTrigger(true);
            Index(collider, nullptr);
        }
        firstArea = static_cast<int>(colliders.size());
        for (int c = 0; c < size.characters; ++c) {
            auto& character = engine::SceneObject::Create("character");
            homes.push_back({spot(random), 0.0f, spot(random)});
            phases.push_back(turn(random));
            auto& body = character.Add<engine::Rigidbody>();
            body.SetKinematic(true);
            body.SetUseGravity(false);
            for (float radius : kAreaRadii) {
                auto& area = engine::SceneObject::Create("area", &character.GetTransform());
                auto& collider = area.Add<engine::Collider>();
                collider.SetShape(engine::ColliderShape::Sphere);
                collider.SetRadius(radius);
                collider.SetTrigger(true);
                auto& recorder = area.Add<AreaRecorder>();
                recorder.index = static_cast<int>(colliders.size());
                recorder.firstArea = firstArea;
                recorder.indices = &indices;
                recorder.out = &heard;
                Index(collider, &body);
            }
            characters.push_back(&character);
        }
        wasOverlapping.assign((colliders.size() * colliders.size() + 63) / 64, 0);
        shapes.resize(colliders.size());
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            shapes[i] = engine::physics_detail::BuildWorldShape(*colliders[i], false);
        }
    }

    // Characters walk circles of radius 3 around their homes at 5 m/s, 0.02 s per frame.
    void Place(std::int64_t frame) {
        constexpr double kRadius = 3.0;
        constexpr double kTurnPerFrame = 5.0 * 0.02 / kRadius;
        for (std::size_t c = 0; c < characters.size(); ++c) {
            double angle = phases[c] + static_cast<double>(frame) * kTurnPerFrame;
            glm::vec3 offset(static_cast<float>(kRadius * std::cos(angle)), 0.0f,
                             static_cast<float>(kRadius * std::sin(angle)));
            characters[c]->GetTransform().SetWorldPosition(homes[c] + offset);
        }
    }

    // One physics step; the events it raised, sorted.
    const std::vector<TriggerPair>& SenseStep() {
        heard.clear();
        engine::physics_detail::PhysicsWorld::Current().Step();
        std::sort(heard.begin(), heard.end());
        return heard;
    }

    // The all-pairs pass over the colliders where they are now; its events, sorted.
    const std::vector<TriggerPair>& AllPairsPass() {
        passed.clear();
        for (std::size_t i = static_cast<std::size_t>(firstArea); i < colliders.size(); ++i) {
            shapes[i] = engine::physics_detail::BuildWorldShape(*colliders[i], false);
        }
        const std::size_t n = colliders.size();
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const bool sensed = (triggers[i] || triggers[j]) &&
                                    (bodies[i] != nullptr || bodies[j] != nullptr) &&
                                    bodies[i] != bodies[j];
                const bool now = sensed && engine::physics_detail::Overlaps(shapes[i], shapes[j]);
                const std::size_t bit = i * n + j;
                std::uint64_t& word = wasOverlapping[bit / 64];
                const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
                if (now != ((word & mask) != 0)) {
                    word ^= mask;
                    passed.push_back({now, static_cast<int>(i), static_cast<int>(j)});
                }
            }
        }
        std::sort(passed.begin(), passed.end());
        return passed;
    }

    std::size_t ColliderCount() const { return colliders.size(); }

private:
    void Index(engine::Collider& collider, const engine::Rigidbody* body) {
        indices.emplace(&collider, static_cast<int>(colliders.size()));
        colliders.push_back(&collider);
        triggers.push_back(collider.IsTrigger());
        bodies.push_back(body);
    }

    TriggerSceneSize size;
    int firstArea = 0;
    std::vector<engine::SceneObject*> characters;
    std::vector<glm::vec3> homes;
    std::vector<float> phases;
    std::vector<engine::Collider*> colliders;
    std::vector<char> triggers;
    std::vector<const engine::Rigidbody*> bodies;
    std::unordered_map<const engine::Collider*, int> indices;
    std::vector<engine::physics_detail::WorldShape> shapes;
    std::vector<std::uint64_t> wasOverlapping;
    std::vector<TriggerPair> heard;
    std::vector<TriggerPair> passed;
};

// Runs `frames` frames both ways from a fresh scene; true when every frame's events agree (and
// something was reported at all, so agreement is not vacuous).
inline bool SensingMatchesAllPairs(TriggerScene& scene, int frames, std::int64_t& frame) {
    std::size_t seen = 0;
    for (int f = 0; f < frames; ++f, ++frame) {
        scene.Place(frame);
        std::vector<TriggerPair> sensed = scene.SenseStep();
        if (sensed != scene.AllPairsPass()) {
            return false;
        }
        seen += sensed.size();
    }
    return seen > 0;
}

} // namespace bench
