// Trigger sensing and its callbacks. Only entries placed or reshaped since the last pass are
// tested: each against the candidates the broadphase proposes (entering pairs) and against
// the pairs it already overlaps (exits), with the exact narrow phase of Shapes.h.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <tuple>

namespace engine::physics_detail {

namespace {

bool BoxesTouch(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

void Unlink(ColliderEntry& a, ColliderEntry& b) {
    a.touching.erase(std::remove(a.touching.begin(), a.touching.end(), &b), a.touching.end());
    b.touching.erase(std::remove(b.touching.begin(), b.touching.end(), &a), b.touching.end());
}

// What the body rule compares: the attached body, else a character's own capsule (it moves like a
// kinematic body of its own), else nothing.
const void* BodyKey(const ColliderEntry& entry) {
    if (entry.body != nullptr) {
        return entry.body;
    }
    return entry.character ? &entry : nullptr;
}

} // namespace

bool PhysicsWorld::Senses(const ColliderEntry& a, const ColliderEntry& b) {
    const void* bodyA = BodyKey(a);
    const void* bodyB = BodyKey(b);
    return (a.trigger || b.trigger) && (bodyA != nullptr || bodyB != nullptr) && bodyA != bodyB &&
           (!a.markedOnly || b.marked) && (!b.markedOnly || a.marked);
}

void PhysicsWorld::Sense() {
    events.clear();
    if (movedList.empty()) {
        return;
    }
    // The moved entries, those of one body next to each other, so each body needs one lookup
    // (the union of its colliders' boxes). The order of work does not matter: every pair is
    // tested from one side chosen by serials, and the events are sorted at the end.
    std::vector<ColliderEntry*>& moved = movedScratch;
    moved.clear();
    moved.swap(movedList);
    std::sort(moved.begin(), moved.end(), [](const ColliderEntry* a, const ColliderEntry* b) {
        return std::less<const Rigidbody*>()(a->body, b->body) ||
               (a->body == b->body && a->serial < b->serial);
    });
    for (std::size_t begin = 0; begin < moved.size();) {
        std::size_t end = begin + 1;
        // Entries without a body are looked up one by one: they share nothing.
        if (moved[begin]->body != nullptr) {
            while (end < moved.size() && moved[end]->body == moved[begin]->body) {
                ++end;
            }
        }
        SenseGroup(begin, end);
        begin = end;
    }
    for (ColliderEntry* entry : moved) {
        entry->moved = false;
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::make_tuple(a.enter, a.firstSerial, a.secondSerial) <
               std::make_tuple(b.enter, b.firstSerial, b.secondSerial);
    });
}

void PhysicsWorld::SenseGroup(std::size_t begin, std::size_t end) {
    auto record = [this](bool enter, ColliderEntry& a, ColliderEntry& b) {
        ColliderEntry& first = a.serial < b.serial ? a : b;
        ColliderEntry& second = a.serial < b.serial ? b : a;
        events.push_back({enter, Ref<Collider>(first.collider), Ref<Collider>(second.collider),
                          first.serial, second.serial});
    };
    // A pair where both sides moved is tested once, from its earlier-joined side.
    auto testedElsewhere = [](const ColliderEntry& self, const ColliderEntry& other) {
        return other.moved && other.serial < self.serial;
    };
    glm::vec3 min = movedScratch[begin]->shape.boundsMin;
    glm::vec3 max = movedScratch[begin]->shape.boundsMax;
    GridMask grids = 0;
    for (std::size_t i = begin; i < end; ++i) {
        min = glm::min(min, movedScratch[i]->shape.boundsMin);
        max = glm::max(max, movedScratch[i]->shape.boundsMax);
        grids |= PartnerGrids(*movedScratch[i]);
    }
    std::vector<Candidate>& candidates = candidateScratch;
    candidates.clear();
    Query(min, max, candidates, grids);
    // Every member reads the same candidates' entries, which lie all over the heap: ask for them
    // all at once, so their cache misses overlap instead of queueing one after the other.
    for (const Candidate& candidate : candidates) {
        const ColliderEntry* other = candidate.entry;
        __builtin_prefetch(&other->serial);
        __builtin_prefetch(&other->shape.segmentA);
        __builtin_prefetch(&other->shape.boundsMax);
        __builtin_prefetch(&other->moved);
        __builtin_prefetch(&other->mark);
    }
    for (std::size_t i = begin; i < end; ++i) {
        ColliderEntry* entry = movedScratch[i];
        const glm::vec3 entryMin = entry->shape.boundsMin;
        const glm::vec3 entryMax = entry->shape.boundsMax;
        // Pairs already listed are checked where the lookup meets them (the mark tells them
        // without a search of `touching`), so their other side is read once, while it is in the
        // cache for the enter test anyway. A listed pair the lookup does not meet has boxes
        // apart, so it no longer overlaps. Unlinking waits until the end: `touching` only grows
        // meanwhile, and indices below `listed` stay put.
        const std::size_t listed = entry->touching.size();
        std::vector<char>& met = metScratch;
        met.assign(listed, 0);
        const std::uint64_t mark = ++nextMark;
        for (std::size_t k = 0; k < listed; ++k) {
            entry->touching[k]->mark = mark;
            entry->touching[k]->markSlot = k;
        }
        std::vector<ColliderEntry*>& gone = goneScratch;
        gone.clear();
        for (const Candidate& candidate : candidates) {
            // The union's candidates include many that miss this entry's own box: the box test
            // on the broadphase's copy goes first.
            ColliderEntry* other = candidate.entry;
            if (!BoxesTouch(candidate.min, candidate.max, entryMin, entryMax) || other == entry) {
                continue;
            }
            if (other->mark == mark) {
                met[other->markSlot] = 1;
                if (!testedElsewhere(*entry, *other) &&
                    (!Senses(*entry, *other) || !Overlaps(entry->shape, other->shape))) {
                    gone.push_back(other);
                }
                continue;
            }
            if (!Senses(*entry, *other) || testedElsewhere(*entry, *other) ||
                !Overlaps(entry->shape, other->shape)) {
                continue;
            }
            entry->touching.push_back(other);
            other->touching.push_back(entry);
            record(true, *entry, *other);
        }
        for (std::size_t k = 0; k < listed; ++k) {
            if (met[k] == 0 && !testedElsewhere(*entry, *entry->touching[k])) {
                gone.push_back(entry->touching[k]);
            }
        }
        for (ColliderEntry* other : gone) {
            Unlink(*entry, *other);
            record(false, *entry, *other);
        }
    }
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
    auto gather = [&receivers](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled()) {
                receivers.emplace_back(component.get());
            }
        }
    };
    gather(collider.Object());
    if (const Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->Object() != &collider.Object()) {
        gather(body->Object());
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
