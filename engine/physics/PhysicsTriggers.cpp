// Trigger sensing and its callbacks. Only entries placed or reshaped since the last pass are
// tested: each against the candidates Bullet's AABB tree proposes (entering pairs) and against
// the pairs it already overlaps (exits), with the exact narrow phase of Shapes.h.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <exception>
#include <tuple>

namespace engine::physics_detail {

namespace {

struct Collect : btBroadphaseAabbCallback {
    std::vector<ColliderEntry*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<ColliderEntry*>(proxy->m_clientObject));
        return true;
    }
};

bool Lists(const ColliderEntry& entry, const ColliderEntry* other) {
    return std::find(entry.touching.begin(), entry.touching.end(), other) != entry.touching.end();
}

void Unlink(ColliderEntry& a, ColliderEntry& b) {
    a.touching.erase(std::remove(a.touching.begin(), a.touching.end(), &b), a.touching.end());
    b.touching.erase(std::remove(b.touching.begin(), b.touching.end(), &a), b.touching.end());
}

} // namespace

struct Broadphase::Impl {
    // Pairs come from Query only. With a null pair cache and deferred collision the tree keeps no
    // pairs of its own: otherwise every move would walk the tree to add pairs that are never
    // read, and never cleaned up either (that happens only in a full pair pass).
    btNullPairCache pairs;
    btDbvtBroadphase tree{&pairs};
    Impl() { tree.m_deferedcollide = true; }
};

Broadphase::Broadphase() : impl(std::make_unique<Impl>()) {}
Broadphase::~Broadphase() = default;

void Broadphase::Place(ColliderEntry& entry) {
    btVector3 min = ToBt(entry.shape.boundsMin);
    btVector3 max = ToBt(entry.shape.boundsMax);
    if (entry.proxy == nullptr) {
        entry.proxy = impl->tree.createProxy(min, max, 0, &entry, 1, -1, nullptr);
    } else {
        impl->tree.setAabb(entry.proxy, min, max, nullptr);
    }
}

void Broadphase::Remove(ColliderEntry& entry) {
    if (entry.proxy != nullptr) {
        impl->tree.destroyProxy(entry.proxy, nullptr);
        entry.proxy = nullptr;
    }
}

void Broadphase::Query(glm::vec3 min, glm::vec3 max, std::vector<ColliderEntry*>& out) const {
    Collect collect;
    collect.out = &out;
    impl->tree.aabbTest(ToBt(min), ToBt(max), collect);
}

bool PhysicsWorld::Senses(const ColliderEntry& a, const ColliderEntry& b) {
    return (a.trigger || b.trigger) && (a.body != nullptr || b.body != nullptr) && a.body != b.body;
}

void PhysicsWorld::Sense() {
    events.clear();
    if (!anyMoved) {
        return;
    }
    anyMoved = false;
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
    std::vector<ColliderEntry*> candidates;
    std::vector<ColliderEntry*> previous;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ColliderEntry* entry = entries[i].get();
        if (entry == nullptr || !entry->moved) {
            continue;
        }
        previous = entry->touching;
        for (ColliderEntry* other : previous) {
            if (testedElsewhere(*entry, *other)) {
                continue;
            }
            if (!Senses(*entry, *other) || !Overlaps(entry->shape, other->shape)) {
                Unlink(*entry, *other);
                record(false, *entry, *other);
            }
        }
        candidates.clear();
        broadphase->Query(entry->shape.boundsMin, entry->shape.boundsMax, candidates);
        for (ColliderEntry* other : candidates) {
            if (other == entry || testedElsewhere(*entry, *other) || Lists(*entry, other) ||
                !Senses(*entry, *other) || !Overlaps(entry->shape, other->shape)) {
                continue;
            }
            entry->touching.push_back(other);
            other->touching.push_back(entry);
            record(true, *entry, *other);
        }
    }
    for (auto& entry : entries) {
        if (entry != nullptr) {
            entry->moved = false;
        }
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
    std::vector<Ref<Component>> receivers;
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
