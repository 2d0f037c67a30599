// The physics world's life and bookkeeping: one per engine, entries joining and leaving, the sync
// from transforms and the order of a step. Sensing and callbacks are in PhysicsTriggers.cpp, the
// simulation in PhysicsDynamics.cpp.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine::physics_detail {

namespace {

struct Registered {
    const Engine* engine;
    PhysicsWorld* world;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

bool Near(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = glm::abs(a - b);
    return d.x < 1e-4f && d.y < 1e-4f && d.z < 1e-4f;
}

bool Near(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(glm::vec3 a, glm::vec3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

// Bit for bit the same box, sphere or capsule: every sensing answer about it is the same.
bool SamePlace(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.axis == b.axis && Same(a.center, b.center) &&
           Same(a.rotation.x, b.rotation.x) && Same(a.rotation.y, b.rotation.y) &&
           Same(a.rotation.z, b.rotation.z) && Same(a.rotation.w, b.rotation.w) &&
           Same(a.halfExtents, b.halfExtents) && Same(a.radius, b.radius) &&
           Same(a.segmentA, b.segmentA) && Same(a.segmentB, b.segmentB) &&
           Same(a.boundsMin, b.boundsMin) && Same(a.boundsMax, b.boundsMax);
}

bool Inside(const WorldShape& shape, glm::vec3 min, glm::vec3 max) {
    return shape.boundsMin.x >= min.x && shape.boundsMin.y >= min.y && shape.boundsMin.z >= min.z &&
           shape.boundsMax.x <= max.x && shape.boundsMax.y <= max.y && shape.boundsMax.z <= max.z;
}

// The broadphase box: the bounds grown by a fifth of a metre and a quarter of their largest half
// size, so a walking character or a turning area re-places it every few steps, not every one.
void Fatten(ColliderEntry& entry) {
    const glm::vec3 half = 0.5f * (entry.shape.boundsMax - entry.shape.boundsMin);
    const glm::vec3 grow(0.2f + 0.25f * std::max({half.x, half.y, half.z}));
    entry.fatMin = entry.shape.boundsMin - grow;
    entry.fatMax = entry.shape.boundsMax + grow;
}

} // namespace

PhysicsWorld::PhysicsWorld() : dynamics(std::make_unique<Dynamics>()) {
    // Large cells against a character's areas, small against a level. The areas that sense
    // marked objects only are many, crowd together with their characters and are looked up by
    // small colliders (a character's own collider): finer cells keep each list short.
    broadphases[kMarkedGrid] = std::make_unique<Broadphase>(32.0f);
    broadphases[kFilteredGrid] = std::make_unique<Broadphase>(8.0f);
    broadphases[kPlainGrid] = std::make_unique<Broadphase>(32.0f);
    syncedMarks = SceneObject::SenseMarkChanges();
    dynamics->SetGravity(gravity);
}

PhysicsWorld::~PhysicsWorld() {
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const Registered& r) { return r.world == this; }),
                   registry.end());
    // The engine's objects are gone by now (the world dies with the engine's hooks); whatever
    // Bullet objects remain are released without touching any component, constraints first.
    joints.clear();
    for (auto& entry : entries) {
        if (entry != nullptr) {
            entry->solid.reset();
            broadphases[entry->grid]->Remove(*entry);
        }
    }
    for (auto& body : bodies) {
        if (body != nullptr) {
            dynamics->RemoveBody(*body);
        }
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    if (PhysicsWorld* existing = Existing()) {
        return *existing;
    }
    Engine& engine = Engine::Get();
    // The engine's hook owns the world, so it dies with the engine's hooks, after the engine has
    // destroyed its objects (whose colliders leave it first).
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld());
    PhysicsWorld* raw = world.get();
    Registry().push_back({&engine, raw});
    engine.AddHook(
        FramePhase::PhysicsSimulation, [world] { world->Step(); }, "physics");
    return *raw;
}

PhysicsWorld* PhysicsWorld::Existing() {
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    const Engine* engine = &Engine::Get();
    for (const Registered& r : Registry()) {
        if (r.engine == engine) {
            return r.world;
        }
    }
    return nullptr;
}

ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider) {
    return collider.entry;
}

void PhysicsWorld::SetGravity(glm::vec3 value) {
    gravity = value;
    dynamics->SetGravity(value);
}

void PhysicsWorld::Join(Collider& collider) {
    if (collider.entry != nullptr) {
        return;
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.GetTransform();
    entry->serial = nextSerial++;
    entry->slot = entries.size();
    entry->character = collider.IsCharacterCapsule();
    collider.entry = entry.get();
    entries.push_back(std::move(entry));
    SyncEntry(*collider.entry);
}

void PhysicsWorld::Leave(Collider& collider) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) {
        return;
    }
    // Its pairs are forgotten without a word to anyone.
    while (!entry->pairs.empty()) {
        DropPair(entry->pairs.back());
    }
    if (entry->bodyEntry != nullptr && !entry->trigger) {
        entry->bodyEntry->rebuild = true;
    }
    // Sensing must not meet an entry that is gone.
    if (entry->moved) {
        auto listed = std::find(movedList.begin(), movedList.end(), entry);
        if (listed != movedList.end()) {
            movedList.erase(listed);
        }
    }
    broadphases[entry->grid]->Remove(*entry);
    entry->solid.reset();
    collider.entry = nullptr;
    entries[entry->slot].reset();
    needsCompact = true;
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (body.entry != nullptr) {
        return;
    }
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &body;
    entry->serial = nextSerial++;
    entry->slot = bodies.size();
    body.entry = entry.get();
    dynamics->AddBody(*entry);
    bodies.push_back(std::move(entry));
    MarkAttachmentsDirty();
}

void PhysicsWorld::Leave(Rigidbody& body) {
    BodyEntry* entry = body.entry;
    if (entry == nullptr) {
        return;
    }
    // Keep what game code may read after the body left.
    body.velocity = dynamics->Velocity(*entry);
    body.angularVelocity = dynamics->AngularVelocity(*entry);
    for (auto& collider : entries) {
        if (collider != nullptr && collider->bodyEntry == entry) {
            collider->bodyEntry = nullptr;
            collider->bodyChanged = true;
        }
    }
    DropJointsOf(*entry);
    dynamics->RemoveBody(*entry);
    body.entry = nullptr;
    bodies[entry->slot].reset();
    needsCompact = true;
    MarkAttachmentsDirty();
}

void PhysicsWorld::Forget(const Rigidbody& body) {
    for (auto& entry : entries) {
        if (entry != nullptr && entry->body == &body) {
            entry->body = nullptr;
            entry->bodyChanged = true;
            entry->attachmentDirty = true;
            attachmentsDirty = true;
        }
    }
}

void PhysicsWorld::MarkAttachmentsDirty() {
    attachmentsDirty = true;
    for (auto& entry : entries) {
        if (entry != nullptr) {
            entry->attachmentDirty = true;
        }
    }
}

void PhysicsWorld::Compact() {
    if (!needsCompact) {
        return;
    }
    needsCompact = false;
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->slot = i;
    }
    bodies.erase(std::remove(bodies.begin(), bodies.end(), nullptr), bodies.end());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->slot = i;
    }
    joints.erase(std::remove(joints.begin(), joints.end(), nullptr), joints.end());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        joints[i]->slot = i;
    }
}

bool PhysicsWorld::Sync() {
    std::uint64_t stamp = Transform::LatestChangeStamp();
    const std::uint64_t marks = SceneObject::SenseMarkChanges();
    if (stamp == syncedStamp && Collider::reshapeCount == syncedReshapes && !attachmentsDirty &&
        marks == syncedMarks) {
        return false;
    }
    syncedStamp = stamp;
    syncedReshapes = Collider::reshapeCount;
    attachmentsDirty = false;
    if (marks != syncedMarks) {
        // Rare (a marker added or destroyed somewhere): every entry compares its object's mark.
        syncedMarks = marks;
        for (const auto& entry : entries) {
            if (entry != nullptr && entry->collider->Object().IsSenseMarked() != entry->marked) {
                entry->markChanged = true;
            }
        }
    }
    bool any = false;
    // By index: syncing never adds or removes entries. Most entries have not moved, and telling
    // costs two cache misses (the entry, its transform): fetch both a few entries ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count && entries[i + 2 * kAhead] != nullptr) {
            __builtin_prefetch(entries[i + 2 * kAhead].get());
        }
        if (i + kAhead < count && entries[i + kAhead] != nullptr) {
            __builtin_prefetch(entries[i + kAhead]->transform);
        }
        if (entries[i] != nullptr && SyncEntry(*entries[i])) {
            any = true;
        }
    }
    return any;
}

bool PhysicsWorld::SyncEntry(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& transform = *entry.transform;
    std::uint64_t stamp = transform.ChangeStamp();
    bool reshaped = collider.ShapeVersion() != entry.shapeVersion;
    if (stamp == entry.placementStamp && !reshaped && !entry.markChanged) {
        if (!entry.attachmentDirty) {
            return false;
        }
        // Only the attachment may have changed. A body joining or leaving anywhere marks every
        // collider (a death's ragdoll, a pooled effect, a drop), and re-placing them all would
        // hand the whole world to the next sensing pass; a collider whose own body stayed the
        // same keeps its shape, its place and its pairs.
        const Rigidbody* before = entry.body;
        RefreshAttachment(entry);
        const BodyEntry* bodyEntry =
            entry.body != nullptr && !entry.character ? entry.body->entry : nullptr;
        if (!entry.bodyChanged && entry.body == before && bodyEntry == entry.bodyEntry) {
            return false;
        }
    }
    // Re-placed where it was, with nothing else changed, it cannot start or end a pair: it stays
    // out of the next sensing pass (a transform touched without a move, say).
    const bool mayStay = entry.proxy != kNoProxy && !reshaped && !entry.markChanged &&
                         !entry.bodyChanged && entry.shape.kind != ColliderShape::Mesh;
    const Rigidbody* bodyBefore = entry.body;
    const BodyEntry* bodyEntryBefore = entry.bodyEntry;
    const bool placedBefore = entry.proxy != kNoProxy;
    // What sensing pairs it with may change: its pairs are looked up and tested afresh.
    const bool resettled = !placedBefore || reshaped || entry.markChanged || entry.bodyChanged;
    const bool wasTrigger = entry.trigger;
    WorldShape shape = BuildWorldShape(collider, reshaped);
    const bool samePlace = mayStay && SamePlace(shape, entry.shape);
    if (placedBefore && !samePlace) {
        Advance(entry, entry.shape, shape);
    }
    entry.bodyChanged = false;
    entry.shape = std::move(shape);
    entry.placementStamp = stamp;
    entry.shapeVersion = collider.ShapeVersion();
    entry.trigger = collider.IsTrigger();
    entry.markChanged = false;
    entry.marked = collider.Object().IsSenseMarked();
    entry.markedOnly = collider.SensesMarkedOnly();
    if (const std::uint8_t grid = GridOf(entry.marked, entry.markedOnly); grid != entry.grid) {
        broadphases[entry.grid]->Remove(entry);
        entry.grid = grid;
    }

    RefreshAttachment(entry);
    // Safe to use: a body in the world is a live component. A character's capsule is moved by its
    // controller, never by a body, so it stays out of every compound.
    BodyEntry* bodyEntry = entry.body != nullptr && !entry.character ? entry.body->entry : nullptr;
    Rigidbody* body = bodyEntry != nullptr ? bodyEntry->rigidbody : nullptr;
    const bool stays = samePlace && entry.body == bodyBefore && bodyEntry == bodyEntryBefore;
    if (!stays && !entry.moved) {
        entry.moved = true;
        movedList.push_back(&entry);
    }
    if (bodyEntry != entry.bodyEntry) {
        if (entry.bodyEntry != nullptr) {
            entry.bodyEntry->rebuild = true;
        }
        if (bodyEntry != nullptr) {
            bodyEntry->rebuild = true;
        }
        entry.bodyEntry = bodyEntry;
    }
    if (!stays) {
        if (resettled || entry.body != bodyBefore || bodyEntry != bodyEntryBefore) {
            entry.requery = true;
            ForceTests(entry);
        }
        if (entry.proxy == kNoProxy || !Inside(entry.shape, entry.fatMin, entry.fatMax)) {
            Fatten(entry);
            broadphases[entry.grid]->Place(entry);
            entry.requery = true;
        }
    }

    if (bodyEntry == nullptr && !entry.trigger) {
        dynamics->PlaceStatic(entry);
    } else {
        dynamics->DropStatic(entry);
    }
    if (bodyEntry != nullptr && wasTrigger != entry.trigger) {
        bodyEntry->rebuild = true; // it joins or leaves the compound
    }
    if (bodyEntry != nullptr && !entry.trigger) {
        // Only a change of the collider's place on the body (or of its shape) rebuilds the
        // body's compound; the body's own motion does not. Triggers are not in it.
        Transform& bodyTransform = body->GetTransform();
        glm::quat inverse = glm::inverse(bodyTransform.WorldRotation());
        glm::vec3 localCenter = inverse * (entry.shape.center - bodyTransform.WorldPosition());
        glm::quat localRotation = inverse * entry.shape.rotation;
        glm::vec3 scale = transform.WorldScale();
        if (!Near(localCenter, entry.bodyLocalCenter) ||
            !Near(localRotation, entry.bodyLocalRotation) || !Near(scale, entry.builtScale) ||
            entry.builtVersion != entry.shapeVersion) {
            entry.bodyLocalCenter = localCenter;
            entry.bodyLocalRotation = localRotation;
            entry.builtScale = scale;
            entry.builtVersion = entry.shapeVersion;
            bodyEntry->rebuild = true;
        }
    }
    return true;
}

void PhysicsWorld::RefreshAttachment(ColliderEntry& entry) {
    const Transform* start = entry.transform;
    if (!entry.attachmentDirty) {
        // The path ends at the body's transform, or at the root (then nothing may follow it).
        const Transform* t = start;
        bool same = true;
        for (const Transform* expected : entry.attachmentPath) {
            if (t != expected) {
                same = false;
                break;
            }
            t = t->Parent();
        }
        if (same && (entry.body != nullptr || t == nullptr)) {
            return;
        }
    }
    entry.attachmentDirty = false;
    const Rigidbody* body = entry.collider->AttachedRigidbody();
    entry.body = body;
    entry.attachmentPath.clear();
    const Transform* end = body != nullptr ? &body->GetTransform() : nullptr;
    for (const Transform* t = start; t != nullptr; t = t->Parent()) {
        entry.attachmentPath.push_back(t);
        if (t == end) {
            break;
        }
    }
}

void PhysicsWorld::RebuildBodies() {
    for (auto& body : bodies) {
        if (body == nullptr || !body->rebuild) {
            continue;
        }
        body->rebuild = false;
        std::vector<ColliderEntry*> parts;
        for (auto& entry : entries) {
            if (entry != nullptr && entry->bodyEntry == body.get() && !entry->trigger) {
                parts.push_back(entry.get());
            }
        }
        dynamics->Rebuild(*body, parts);
    }
}

void PhysicsWorld::WriteBack() {
    // A body's world pose is written as a local pose against its parent's: a parent written
    // after its child would carry the child off the pose it was just given. The bodies that do
    // not write (kinematic, not moved) note their transform's stamp before any body writes: a
    // parent's write later in this pass is a move they must follow at the next step.
    writeScratch.clear();
    bool sorted = true;
    for (auto& body : bodies) {
        if (body->idle) {
            continue;
        }
        if (!dynamics->Writes(*body)) {
            dynamics->AfterStep(*body);
            continue;
        }
        std::size_t depth = 0;
        for (const Transform* t = body->rigidbody->GetTransform().Parent(); t != nullptr;
             t = t->Parent()) {
            ++depth;
        }
        sorted = sorted && (writeScratch.empty() || writeScratch.back().first <= depth);
        writeScratch.emplace_back(depth, body.get());
    }
    if (!sorted) {
        std::stable_sort(writeScratch.begin(), writeScratch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (auto& [depth, body] : writeScratch) {
        dynamics->AfterStep(*body);
    }
}

void PhysicsWorld::Step() {
    Compact();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyEntry& body = *bodies[i];
        body.idle = dynamics->Idle(body);
        if (!body.idle) {
            dynamics->BeforeStep(body);
        }
    }
    Sync();
    RebuildBodies();
    UpdateJoints();
    dynamics->Simulate(StepSeconds);
    WriteBack();
    // Bodies moved their transforms: place their colliders where they are now before sensing.
    Sync();
    Sense();
    Dispatch();
}

} // namespace engine::physics_detail
