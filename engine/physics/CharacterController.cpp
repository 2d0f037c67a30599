// The character controller's move: rise by the step offset, slide sideways, come down again, with
// the exact sweeps of CharacterSweep.cpp against the solids near the path.

#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

using physics_detail::ColliderEntry;
using physics_detail::PhysicsWorld;
using physics_detail::WorldShape;

namespace {

// Slides per part of a move: a corner takes two, anything more is a crevice to stop in.
constexpr int kMaxSlides = 4;
// Motions shorter than this are done.
constexpr float kTiny = 1e-6f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The capsule at some position of its object, against the solids near its path.
class Mover {
public:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f; // of the asked motion, travelled before the contact
        const WorldShape* shape = nullptr;
        glm::vec3 point{0.0f};  // on the shape
        glm::vec3 normal{0.0f}; // from the shape toward the capsule
    };

    Mover(const WorldShape& own, glm::vec3 origin, float skinWidth, float slopeLimit)
        : offsetA(own.segmentA - origin), offsetB(own.segmentB - origin), radius(own.radius),
          skin(skinWidth), minLevel(std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)))) {}

    std::vector<const WorldShape*> obstacles;

    // Moves `position` along `motion` up to the first contact, which leaves the capsule the skin
    // width away from what it met.
    Hit MoveAlong(glm::vec3& position, glm::vec3 motion) const {
        Hit first;
        const float length = glm::length(motion);
        if (!(length > kTiny)) {
            return first;
        }
        for (const WorldShape* shape : obstacles) {
            float fraction = 1.0f;
            if (physics_detail::SweepCapsule(position + offsetA, position + offsetB, radius, skin,
                                             motion, *shape, fraction) &&
                (!first.hit || fraction < first.fraction)) {
                first.hit = true;
                first.fraction = fraction;
                first.shape = shape;
            }
        }
        if (!first.hit) {
            position += motion;
            return first;
        }
        position += motion * first.fraction;
        physics_detail::NearestToSegment(position + offsetA, position + offsetB, *first.shape,
                                         -motion / length, first.point, first.normal);
        return first;
    }

    // Something just beneath the capsule (it rests the skin width above what it stands on) that
    // it is not already deep inside. A wall beside it, the skin away, is not beneath it.
    bool StandsOnSomething(glm::vec3 position) const {
        const glm::vec3 lower = position + glm::vec3(0.0f, -1.5f * skin, 0.0f);
        const WorldShape probe =
            physics_detail::MakeCapsule(lower + offsetA, lower + offsetB, radius + 0.5f * skin);
        const WorldShape core = physics_detail::MakeCapsule(position + offsetA, position + offsetB,
                                                            std::max(0.0f, radius - 0.5f * skin));
        return std::any_of(obstacles.begin(), obstacles.end(), [&](const WorldShape* shape) {
            return physics_detail::Overlaps(probe, *shape) &&
                   !physics_detail::Overlaps(core, *shape);
        });
    }

    bool Walkable(const Hit& hit) const {
        glm::vec3 ground = physics_detail::SupportNormal(*hit.shape, hit.point, hit.normal);
        return ground.y >= minLevel - 1e-5f;
    }

private:
    glm::vec3 offsetA;
    glm::vec3 offsetB;
    float radius;
    float skin;
    float minLevel; // the least y of a walkable ground normal
};

struct Outcome {
    glm::vec3 position{0.0f};
    MoveContacts contacts;
    // The way down first met ground too steep to stand on, or higher than a step may be.
    bool badLanding = false;
    float sideways = 0.0f; // level distance covered
};

// One try at the move, rising by `step` first (0 for none). A landing whose contact is above
// `highestLanding` is a bad one.
Outcome Attempt(const Mover& mover, glm::vec3 start, glm::vec3 delta, float step,
                float highestLanding) {
    Outcome out;
    glm::vec3 position = start;
    const float up = std::max(delta.y, 0.0f);
    const float down = std::max(-delta.y, 0.0f);

    float rise = 0.0f;
    if (up + step > 0.0f) {
        Mover::Hit ceiling = mover.MoveAlong(position, {0.0f, up + step, 0.0f});
        out.contacts.above = ceiling.hit && up > 0.0f;
        rise = position.y - start.y;
    }

    const glm::vec3 level(delta.x, 0.0f, delta.z);
    glm::vec3 remaining = level;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTiny; ++i) {
        const glm::vec3 before = position;
        Mover::Hit wall = mover.MoveAlong(position, remaining);
        if (!wall.hit) {
            break;
        }
        out.contacts.sides = true;
        // What is left goes on along the wall, level: only its part into the wall is lost. The
        // skin kept off the wall is not lost either, or sliding along a wall would slow down.
        glm::vec3 left = remaining - (position - before);
        glm::vec3 across(wall.normal.x, 0.0f, wall.normal.z);
        const float acrossLength = glm::length(across);
        if (acrossLength < 1e-4f) {
            break;
        }
        across /= acrossLength;
        left -= across * std::min(0.0f, glm::dot(left, across));
        if (glm::dot(left, level) <= 0.0f) {
            break;
        }
        remaining = left;
    }

    remaining = glm::vec3(0.0f, -((step > 0.0f ? rise : 0.0f) + down), 0.0f);
    bool first = true;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTiny; ++i) {
        const glm::vec3 before = position;
        Mover::Hit ground = mover.MoveAlong(position, remaining);
        if (!ground.hit) {
            break;
        }
        out.contacts.below = out.contacts.below || ground.normal.y > 0.0f;
        const bool walkable = mover.Walkable(ground);
        out.badLanding =
            out.badLanding || (first && (!walkable || ground.point.y > highestLanding));
        first = false;
        if (walkable) {
            break;
        }
        // Too steep to stand on: the rest of the fall slides down along it.
        glm::vec3 left = remaining - (position - before);
        remaining = left - ground.normal * glm::dot(left, ground.normal);
    }
    out.contacts.below = out.contacts.below || mover.StandsOnSomething(position);
    out.position = position;
    out.sideways = glm::length(glm::vec2(position.x - start.x, position.z - start.z));
    return out;
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The collider's transform is the controller's own or one below it.
bool InSubtree(const Transform& transform, const Transform& root) {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (t == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

MoveContacts CharacterController::Move(glm::vec3 delta) {
    if (!IsActiveAndEnabled()) {
        return {};
    }
    if (!Finite(delta)) {
        Log::Error("CharacterController on '{}': Move with a non-finite delta, moved nothing",
                   Object().Name());
        delta = glm::vec3(0.0f);
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    const ColliderEntry* own = PhysicsWorld::EntryOf(*this);
    if (own == nullptr) {
        return {};
    }
    Transform& transform = GetTransform();
    const glm::vec3 start = transform.WorldPosition();
    const float step = std::max(stepOffset, 0.0f);
    Mover mover(own->shape, start, std::max(skinWidth, MinSkinWidth), slopeLimit);

    // Everything the capsule could reach on any of its tries.
    const glm::vec3 reach(glm::length(delta) + step + 4.0f * std::max(skinWidth, MinSkinWidth));
    std::vector<physics_detail::Candidate> found;
    world.Query(own->shape.boundsMin - reach, own->shape.boundsMax + reach, found);
    std::vector<const ColliderEntry*> solids;
    for (const physics_detail::Candidate& candidate : found) {
        const ColliderEntry* entry = candidate.entry;
        const bool dynamic =
            entry->bodyEntry != nullptr && !entry->bodyEntry->rigidbody->IsKinematic();
        if (entry != own && !entry->trigger && !dynamic &&
            !InSubtree(*entry->transform, transform)) {
            solids.push_back(entry);
        }
    }
    // Join order, so that a tie between two contacts goes the same way every run.
    std::sort(solids.begin(), solids.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    for (const ColliderEntry* entry : solids) {
        mover.obstacles.push_back(&entry->shape);
    }

    const bool sideways = delta.x != 0.0f || delta.z != 0.0f;
    const bool stepping =
        step > 0.0f && sideways && delta.y <= 0.0f && mover.StandsOnSomething(start);
    // A step's top may be as high as the ground the capsule stands on (its lowest point less the
    // skin) plus the step offset; a landing on anything higher is on an edge of something taller
    // that the raised capsule came down on.
    const float foot = std::min(own->shape.segmentA.y, own->shape.segmentB.y) - own->shape.radius;
    const float highest = foot - std::max(skinWidth, MinSkinWidth) + step;
    Outcome outcome = stepping ? Attempt(mover, start, delta, step, highest)
                               : Attempt(mover, start, delta, 0.0f, kNoLimit);
    if (stepping && (outcome.badLanding || outcome.contacts.sides)) {
        // The step would land on a slope too steep to walk or on top of something too tall, or
        // something stopped the raised capsule that might let it pass lower down (an overhang):
        // try without the step.
        Outcome level = Attempt(mover, start, delta, 0.0f, kNoLimit);
        if (outcome.badLanding || level.sideways > outcome.sideways + 1e-5f) {
            outcome = level;
        }
    }

    transform.SetWorldPosition(outcome.position);
    const float seconds = GameClock().DeltaTime();
    velocity = seconds > 0.0f ? (outcome.position - start) / seconds : glm::vec3(0.0f);
    contacts = outcome.contacts;
    return contacts;
}

void CharacterController::OnDisabled() {
    contacts = {};
    velocity = glm::vec3(0.0f);
    Collider::OnDisabled();
}

} // namespace engine
