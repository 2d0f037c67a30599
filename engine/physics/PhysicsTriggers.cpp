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
#include <functional>
#include <exception>
#include <tuple>

namespace engine::physics_detail {

namespace {

// Collects the client entries of the tree leaves a walk reaches.
struct Collect : btDbvt::ICollide {
    std::vector<ColliderEntry*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out->push_back(static_cast<ColliderEntry*>(proxy->m_clientObject));
    }
};

bool BoxesTouch(const WorldShape& a, glm::vec3 min, glm::vec3 max) {
    return a.boundsMin.x <= max.x && min.x <= a.boundsMax.x && a.boundsMin.y <= max.y &&
           min.y <= a.boundsMax.y && a.boundsMin.z <= max.z && min.z <= a.boundsMax.z;
}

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
    // The walk's stack, kept so a lookup does not allocate (the tree's own test makes one per
    // set per call).
    mutable btNodeStack stack;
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
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
    // The broadphase keeps its proxies in two trees (recently moved ones and settled ones).
    for (const btDbvt& set : impl->tree.m_sets) {
        set.collideTVNoStackAlloc(set.m_root, volume, impl->stack, collect);
    }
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
    // The moved entries, those of one body next to each other, so each body needs one lookup
    // (the union of its colliders' boxes). The order of work does not matter: every pair is
    // tested from one side chosen by serials, and the events are sorted at the end.
    std::vector<ColliderEntry*>& moved = movedScratch;
    moved.clear();
    for (const auto& entry : entries) {
        if (entry != nullptr && entry->moved) {
            moved.push_back(entry.get());
        }
    }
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
    for (std::size_t i = begin; i < end; ++i) {
        ColliderEntry* entry = movedScratch[i];
        // Backwards: unlinking removes only the pair at `k`, which moves nothing not yet seen.
        for (std::size_t k = entry->touching.size(); k-- > 0;) {
            ColliderEntry* other = entry->touching[k];
            if (testedElsewhere(*entry, *other)) {
                continue;
            }
            if (!Senses(*entry, *other) || !Overlaps(entry->shape, other->shape)) {
                Unlink(*entry, *other);
                record(false, *entry, *other);
            }
        }
        min = glm::min(min, entry->shape.boundsMin);
        max = glm::max(max, entry->shape.boundsMax);
    }
    std::vector<ColliderEntry*>& candidates = candidateScratch;
    candidates.clear();
    broadphase->Query(min, max, candidates);
    for (std::size_t i = begin; i < end; ++i) {
        ColliderEntry* entry = movedScratch[i];
        for (ColliderEntry* other : candidates) {
            // The union's candidates include many that miss this entry's own box: the cheap
            // box test goes first. The narrow phase decides as before.
            if (other == entry || !BoxesTouch(other->shape, entry->shape.boundsMin,
                                              entry->shape.boundsMax) ||
                !Senses(*entry, *other) || testedElsewhere(*entry, *other) ||
                Lists(*entry, other) || !Overlaps(entry->shape, other->shape)) {
                continue;
            }
            entry->touching.push_back(other);
            other->touching.push_back(entry);
            record(true, *entry, *other);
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
