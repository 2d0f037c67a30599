// Trigger sensing and its callbacks.
//
// Pairs persist: every collider lists the sensed pairs it is part of, one for each collider it
// can pair with whose broadphase box touches its own (the broadphase keeps each collider's
// bounds grown by a margin, so a collider looks its partners up again only when its bounds leave
// that box, or when what it pairs with may have changed). A pass visits the pairs of the
// colliders that moved since the last one, and tests a pair with the exact narrow phase of
// Shapes.h only when its answer may have changed since its last test:
//   - after a test, SensingClearance tells how far the two shapes are from changing that answer
//     (less a slack for rounding): the margin;
//   - each collider sums, over its re-placements, bounds on how far its points may have come
//     (its odometers, ColliderEntry); while the two sides together cannot have come as far as the
//     margin since the test, the answer cannot have changed, and the pair is not tested. For a
//     box and a round shape the bound is taken in the box's frame: the round shape's core moves
//     there by at most its own travel, the box's slide and the box's turn times the core's
//     distance from the box's centre (at most the reach at the test plus the margin, while the
//     bound holds), so a box turning on the spot hardly moves what lies near its centre;
//   - a change the odometers cannot bound (a box resized, a shape of another kind, a mesh, a
//     collider's settings, mark or body) tests every pair of the collider at the next pass.
// So the reports are those of testing every pair where one side moved at every step, and a
// steady crowd costs a few additions per pair and step.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <tuple>

namespace engine::physics_detail {

namespace {

// Which odometers a pair's limit is compared with.
constexpr std::uint8_t kWorldBound = 0;    // first.travel + second.travel
constexpr std::uint8_t kFirstBoxBound = 1; // in the frame of the first, a box
constexpr std::uint8_t kSecondBoxBound = 2;
constexpr double kTestNext = -std::numeric_limits<double>::infinity();

// What the body rule compares: the attached body, else a character's own capsule (it moves like a
// kinematic body of its own), else nothing.
const void* BodyKey(const ColliderEntry& entry) {
    if (entry.body != nullptr) {
        return entry.body;
    }
    return entry.character ? &entry : nullptr;
}

// Rounding the narrow phase and the margins may carry: their float arithmetic on coordinates of
// this size, with room to spare.
float RoundingSlack(const WorldShape& a, const WorldShape& b) {
    float extent = 0.0f;
    for (const WorldShape* shape : {&a, &b}) {
        for (int k = 0; k < 3; ++k) {
            extent =
                std::max({extent, std::abs(shape->boundsMin[k]), std::abs(shape->boundsMax[k])});
        }
    }
    return 1e-4f + 4e-6f * extent;
}

// A bound computed in floats, raised past its rounding.
double Raised(float value) {
    return value > 0.0f ? static_cast<double>(value) * (1.0 + 1e-5) + 1e-7 : 0.0;
}

bool Same(glm::vec3 a, glm::vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

bool PhysicsWorld::Senses(const ColliderEntry& a, const ColliderEntry& b) {
    const void* bodyA = BodyKey(a);
    const void* bodyB = BodyKey(b);
    return (a.trigger || b.trigger) && (bodyA != nullptr || bodyB != nullptr) && bodyA != bodyB &&
           (!a.markedOnly || b.marked) && (!b.markedOnly || a.marked);
}

void PhysicsWorld::Advance(ColliderEntry& entry, const WorldShape& before,
                           const WorldShape& after) {
    if (before.kind != after.kind || after.kind == ColliderShape::Mesh) {
        ForceTests(entry);
        return;
    }
    if (after.kind == ColliderShape::Box) {
        if (!Same(before.halfExtents, after.halfExtents)) {
            ForceTests(entry);
            return;
        }
        // Each point is the centre plus the rotation of a local offset no longer than the half
        // diagonal: it moves by at most the centre's move plus the rotation's chord times that.
        // The chord 2 sin(a / 2) is at most twice the distance between the unit quaternions.
        glm::quat from = before.rotation;
        const glm::quat& to = after.rotation;
        if (glm::dot(from, to) < 0.0f) {
            from = -from;
        }
        const glm::vec4 turned(to.x - from.x, to.y - from.y, to.z - from.z, to.w - from.w);
        const double slide = Raised(glm::length(after.center - before.center));
        const double turn = Raised(2.0f * glm::length(turned));
        entry.slide += slide;
        entry.turn += turn;
        entry.travel += slide + turn * Raised(glm::length(after.halfExtents));
        return;
    }
    // Sphere or capsule: the core's points lie between its ends, so none moves farther than
    // they do; a new radius moves the surface by the change.
    const float ends = std::max(glm::length(after.segmentA - before.segmentA),
                                glm::length(after.segmentB - before.segmentB));
    entry.travel += Raised(ends) + Raised(std::abs(after.radius - before.radius));
}

void PhysicsWorld::ForceTests(ColliderEntry& entry) {
    for (std::uint32_t index : entry.pairs) {
        pairPool[index].limit = kTestNext;
    }
}

std::uint32_t PhysicsWorld::MakePair(ColliderEntry& a, ColliderEntry& b) {
    std::uint32_t index = 0;
    if (!freePairs.empty()) {
        index = freePairs.back();
        freePairs.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pairPool.size());
        pairPool.emplace_back();
    }
    Pair& pair = pairPool[index];
    pair = {};
    pair.first = a.serial < b.serial ? &a : &b;
    pair.second = a.serial < b.serial ? &b : &a;
    pair.limit = kTestNext;
    a.pairs.push_back(index);
    b.pairs.push_back(index);
    return index;
}

void PhysicsWorld::DropPair(std::uint32_t index) {
    Pair& pair = pairPool[index];
    for (ColliderEntry* side : {pair.first, pair.second}) {
        auto& list = side->pairs;
        auto found = std::find(list.begin(), list.end(), index);
        if (found != list.end()) {
            *found = list.back();
            list.pop_back();
        }
    }
    pair = {};
    freePairs.push_back(index);
}

void PhysicsWorld::Requery(ColliderEntry& entry) {
    entry.requery = false;
    std::vector<Candidate>& candidates = candidateScratch;
    candidates.clear();
    Query(entry.fatMin, entry.fatMax, candidates, PartnerGrids(entry));
    const std::uint64_t mark = ++nextMark;
    const std::size_t listed = entry.pairs.size();
    for (std::size_t k = 0; k < listed; ++k) {
        const Pair& pair = pairPool[entry.pairs[k]];
        ColliderEntry* other = pair.first == &entry ? pair.second : pair.first;
        other->mark = mark;
        other->markSlot = k;
    }
    // The listed pairs the lookup meets keep their answers; the pairs it lacks are made, to be
    // tested at this pass. Pairs made here go after `listed`.
    std::vector<char>& met = metScratch;
    met.assign(listed, 0);
    for (const Candidate& candidate : candidates) {
        ColliderEntry* other = candidate.entry;
        if (other == &entry) {
            continue;
        }
        if (other->mark == mark) {
            met[other->markSlot] = 1;
            continue;
        }
        if (Senses(entry, *other)) {
            MakePair(entry, *other);
        }
    }
    // A listed pair the lookup did not meet has parted boxes, so it no longer overlaps; one that
    // is no longer sensed ends. Either reports an exit if it was reported overlapping.
    std::vector<std::uint32_t>& gone = partedScratch;
    gone.clear();
    for (std::size_t k = 0; k < listed; ++k) {
        const std::uint32_t index = entry.pairs[k];
        const Pair& pair = pairPool[index];
        if (met[k] == 0 || !Senses(*pair.first, *pair.second)) {
            gone.push_back(index);
        }
    }
    for (std::uint32_t index : gone) {
        const Pair& pair = pairPool[index];
        if (pair.overlapping) {
            events.push_back({false, Ref<Collider>(pair.first->collider),
                              Ref<Collider>(pair.second->collider), pair.first->serial,
                              pair.second->serial});
        }
        DropPair(index);
    }
}

void PhysicsWorld::Test(std::uint32_t index) {
    Pair& pair = pairPool[index];
    const WorldShape& a = pair.first->shape;
    const WorldShape& b = pair.second->shape;
    Clearance clearance;
    const bool overlapping = SenseTest(a, b, clearance);
    if (overlapping != pair.overlapping) {
        pair.overlapping = overlapping;
        events.push_back({overlapping, Ref<Collider>(pair.first->collider),
                          Ref<Collider>(pair.second->collider), pair.first->serial,
                          pair.second->serial});
    }
    const float margin = clearance.margin - RoundingSlack(a, b);
    if (!(margin > 0.0f)) {
        pair.bound = kWorldBound;
        pair.limit = kTestNext;
        return;
    }
    pair.bound = clearance.boxSide == 1   ? kFirstBoxBound
                 : clearance.boxSide == 2 ? kSecondBoxBound
                                          : kWorldBound;
    pair.reach = clearance.reach + margin;
    pair.limit = Reading(pair) + static_cast<double>(margin);
}

double PhysicsWorld::Reading(const Pair& pair) {
    switch (pair.bound) {
    case kFirstBoxBound:
        return pair.first->slide + pair.first->turn * pair.reach + pair.second->travel;
    case kSecondBoxBound:
        return pair.second->slide + pair.second->turn * pair.reach + pair.first->travel;
    default:
        return pair.first->travel + pair.second->travel;
    }
}

void PhysicsWorld::Check(std::uint32_t index) {
    Pair& pair = pairPool[index];
    if (pair.pass == sensePass) {
        return;
    }
    pair.pass = sensePass;
    if (Reading(pair) < pair.limit) {
        return;
    }
    Test(index);
}

void PhysicsWorld::Sense() {
    events.clear();
    if (movedList.empty()) {
        return;
    }
    ++sensePass;
    std::vector<ColliderEntry*>& moved = movedScratch;
    moved.clear();
    moved.swap(movedList);
    for (ColliderEntry* entry : moved) {
        if (entry->requery) {
            Requery(*entry);
        }
    }
    for (ColliderEntry* entry : moved) {
        // Testing never makes or drops pairs, so the list stays put.
        for (std::uint32_t index : entry->pairs) {
            Check(index);
        }
    }
    for (ColliderEntry* entry : moved) {
        entry->moved = false;
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::make_tuple(a.enter, a.firstSerial, a.secondSerial) <
               std::make_tuple(b.enter, b.firstSerial, b.secondSerial);
    });
}

bool PhysicsWorld::InWorld(const Ref<Collider>& collider, std::uint64_t serial) const {
    const Collider* c = collider.Get();
    return c != nullptr && c->entry != nullptr && c->entry->serial == serial;
}

void PhysicsWorld::Dispatch() {
    // Callbacks may make colliders join or leave (and so reach Sense's lists); the events are a
    // copy, checked against the world before each delivery.
    std::vector<Event> pending;
    pending.swap(events);
    for (const Event& event : pending) {
        if (!InWorld(event.first, event.firstSerial) ||
            !InWorld(event.second, event.secondSerial)) {
            continue;
        }
        Deliver(*event.first.Get(), *event.second.Get(), event.enter);
        if (!InWorld(event.first, event.firstSerial) ||
            !InWorld(event.second, event.secondSerial)) {
            continue;
        }
        Deliver(*event.second.Get(), *event.first.Get(), event.enter);
    }
}

void PhysicsWorld::Deliver(Collider& collider, Collider& other, bool enter) {
    // The world's list while no other delivery uses it (a callback that steps an engine of its
    // own could deliver meanwhile): a frame of reports allocates nothing once it has been this
    // long before.
    std::vector<Ref<Component>> own;
    std::vector<Ref<Component>>& receivers = delivering ? own : receiverScratch;
    receivers.clear();
    struct Busy {
        bool& flag;
        bool was;
        ~Busy() { flag = was; }
    } busy{delivering, delivering};
    delivering = true;
    // Only types with a handler of their own hear: the empty handlers of the rest change
    // nothing, and taking a reference to each of them costs more than the reports themselves.
    auto gather = [&receivers](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->Type().handlesTriggers && component->IsActiveAndEnabled()) {
                receivers.emplace_back(component.get());
            }
        }
    };
    gather(collider.Object());
    if (const Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->Object() != &collider.Object()) {
        gather(body->Object());
    }
    if (receivers.empty()) {
        return;
    }
    Ref<Collider> otherRef(&other);
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        Collider* target = otherRef.Get();
        if (component == nullptr || target == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            if (enter) {
                component->OnTriggerEntered(*target);
            } else {
                component->OnTriggerExited(*target);
            }
        } catch (const std::exception& error) {
            Log::Error("{} on '{}' threw: {}", enter ? "OnTriggerEntered" : "OnTriggerExited",
                       component->Object().Name(), error.what());
        }
    }
}

} // namespace engine::physics_detail
